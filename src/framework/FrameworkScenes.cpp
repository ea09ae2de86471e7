/*
 * Registers by name the builders that fill each scene. The Loading builder sets up the dialog
 * hierarchy, the platform bridge and the main loop before it creates the loading screen; the Login
 * builder adds the login object and hands it the background music. The remaining scenes get one
 * empty object named after the scene, and only where no builder is registered yet, so one
 * registered before this call is kept.
 */
#include "framework/FrameworkScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/DialogHierarchy.h"
#include "framework/LoadingScene.h"
#include "framework/Login.h"
#include "framework/Loom.h"
#include "framework/MainLoop.h"
#include "framework/SoundContent.h"
#include "platform/AllSdkManager.h"

using engine::GameObject;
using engine::World;

namespace {

void BuildLoading(World&) {
    FrameWork::BuildDialogHierarchy();
    // The bridge exists before the loading screen starts and for the rest of the run.
    auto* sdk = GameObject::Create("AllSdkManager");
    sdk->AddComponent<AllSdkManager>()->isDebug = false;
    sdk->AddComponent<FrameWork::KeepAcrossScenes>();

    GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
    Loom::Initialize();

    auto* screen = GameObject::Create("LoadingScene");
    screen->AddComponent<LoadingScene>();
}

void BuildLogin(World&) {
    auto* login = GameObject::Create("Login")->AddComponent<Login>();
    // The background music lives from here to the end of the run.
    login->musicController = engine::Instantiate(engine::LoadTemplate(kBgMusicPath));
}

void BuildShell(const char* name) { GameObject::Create(name); }

}  // namespace

void RegisterFrameworkScenes(World& world) {
    auto& s = world.scenes();
    s.Register("Loading", BuildLoading);
    s.Register("Login", BuildLogin);
    for (const char* name : {"MyGuidanceScene", "GameMain", "MyMap_1", "MyMap_2", "MyMap_3", "GameOverScene"}) {
        // The lambda copies the pointer, not the loop variable, so it still names the right
        // literal when the builder runs later.
        if (!s.Has(name)) s.Register(name, [name](World&) { BuildShell(name); });
    }
}
