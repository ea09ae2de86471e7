/*
 * Sets up the 3D corner of the lobby where the garage shows its models: spawn points, two cameras,
 * a preview car, a ring effect and, if needed, a light, gathered under one ModelGroup object.
 * Prepare looks for each child by name before making it, so it can run again whenever a screen
 * needs the area. Cameras, car and ring start inactive, to be switched on by their user.
 * AddModelView ties a place in a screen to one of the cameras, and UseInterfaceCamera gives the
 * panel canvas a camera of its own.
 */
#include "garage/GarageModelArea.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "garage/GarageModels.h"
#include "garage/InterfaceCameraBinder.h"

using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;

namespace {

// Far from the arena and the hall's own stage, so only the model cameras see these.
const Vector3 kAreaOrigin{1000, 0, 0};

GameObject* Point(GameObject* group, const char* name, Vector3 local) {
    GameObject* g = group->FindChild(name);
    // A point that already exists keeps its position; local is used for a new one only.
    if (g) return g;
    g = GameObject::Create(name, group);
    g->transform()->SetLocalPosition(local);
    return g;
}

void ModelCamera(GameObject* group, const char* name, Vector3 local, Vector3 lookAt, Rect viewport) {
    if (group->FindChild(name)) return;
    GameObject* g = GameObject::Create(name, group);
    g->transform()->SetLocalPosition(local);
    // LookAt takes a world position, so the group's own is added: with the group at x 1000 the box
    // camera aims at (1000, 0.8, 0). The sum ignores any rotation or scale of the group.
    g->transform()->LookAt(group->transform()->position() + lookAt);
    auto* cam = g->AddComponent<Camera>();
    cam->fieldOfView = 30;
    cam->rect = viewport;
    cam->depth = 20;
    // Clearing depth alone keeps the picture drawn so far behind the model.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    cam->cullingMask = 1 << GarageModels::kModelLayer;
    cam->throughView = true;  // only where a screen's model view puts it
    g->SetActive(false);
}

}  // namespace

GameObject* GarageModelArea::Find() { return GameObject::Find("ModelGroup"); }

GameObject* GarageModelArea::Prepare() {
    GameObject* group = Find();
    if (!group) {
        // The scene name matters only when a group has to be made; an existing one gets its
        // children in any scene.
        if (engine::World::Current().scenes().activeSceneName() != kLobbyScene) return nullptr;
        group = GameObject::Create("ModelGroup");
        group->transform()->SetPosition(kAreaOrigin);
    }
    // The draw: the box opens at the point, a car or skin won stands there.
    Point(group, "boxAnimCreatPoint", {0, 0, 0});
    // Unlike the position, the facing is set again on each call.
    Point(group, "BoxCarCreatPoint", {0, 0, 0})->transform()->SetLocalEulerAngles({0, 200, 0});
    Point(group, "hallRewardCarCreatPoint", {0, 0, 0})->transform()->SetLocalEulerAngles({0, 200, 0});
    // The viewport is a full-width band from 36% to 76% of the screen height.
    ModelCamera(group, "BoxModelCamera", {0, 3.2f, -9.0f}, {0, 0.8f, 0}, Rect(0, 0.36f, 1, 0.4f));
    // The car screen's preview stands apart from the draw's.
    if (!group->FindChild("Car_0")) {
        GameObject* car = GameObject::Create("Car_0", group);
        car->transform()->SetLocalPosition({30, 0, 0});
        car->transform()->SetLocalEulerAngles({0, 210, 0});
        GarageModels::BuildCar(*car, 0, 0);
        car->SetActive(false);
    }
    // Camera and target share the preview car's x of 30, so the view is straight on, away from the
    // draw's models at x 0.
    ModelCamera(group, "SkinModelCamera", {30, 3.4f, -8.5f}, {30, 0.7f, 0}, Rect(0, 0.5f, 1, 0.3f));
    if (!group->FindChild("SkinUpLevelEff")) {
        GameObject* eff = GameObject::Create("SkinUpLevelEff", group);
        eff->transform()->SetLocalPosition({30, 0.05f, 0});
        eff->transform()->SetLocalScale({4.2f, 0.05f, 4.2f});
        eff->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(engine::Mesh::Ring(0.8f, 1.0f, 1.0f));
        auto* r = eff->AddComponent<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>();
        m->color = engine::Color::Hex(0xFFD54A);
        // Unlit, so the ring's yellow does not depend on the scene's light.
        m->lit = false;
        r->SetSharedMaterial(m);
        eff->SetLayer(GarageModels::kModelLayer);
        eff->SetActive(false);
    }
    if (!engine::World::Current().FindObjectOfType<engine::Light>(false)) group->AddComponent<engine::Light>();
    UseInterfaceCamera();
    return group;
}

GameObject* GarageModelArea::AddModelView(GameObject* parent, const std::string& cameraName) {
    GameObject* g = engine::UI::CreateUIObject("ModelView", parent);
    static_cast<engine::RectTransform*>(g->transform())->Stretch();
    // The view names its camera by path, so this string must stay in step with the object names
    // used in Prepare.
    g->AddComponent<engine::CameraView>()->cameraPath = std::string("ModelGroup/") + cameraName;
    return g;
}

void GarageModelArea::UseInterfaceCamera() {
    GameObject* holder = GameObject::Find("Dialog/UICamera");
    GameObject* root = GameObject::Find("Dialog/DialogRoot");
    // A camera already on the holder means the binding was done, so repeated calls stop here.
    if (!holder || !root || holder->GetComponent<Camera>()) return;
    auto* cam = holder->AddComponent<Camera>();
    cam->clearFlags = engine::CameraClearFlags::Nothing;
    cam->cullingMask = 0;  // draws no world: only the canvases bound to it
    cam->depth = 10;
    auto* binder = holder->AddComponent<InterfaceCameraBinder>();
    binder->uiCamera = cam;
    binder->panels = root->GetComponent<engine::Canvas>();
    binder->Bind();
}
