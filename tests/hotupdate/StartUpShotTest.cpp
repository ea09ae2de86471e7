// Renders the start-up screen with the update prompt, then with a download in progress, then with
// the failure notice, for a look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/StartUpPanel.h"
#include "hotupdate/StartUpView.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using namespace engine;

TEST(StartUpShot, PromptProgressAndFailure) {
    const char* env = std::getenv("ARENA_SHOT_DIR");
    std::string dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    World world;
    AppOptions o;
    o.headless = true;
    Display display(o, true);
    FontTextMeasurer::Install();
    display.renderer().Install(world);
    display.UpdateScreenSize();
    auto shoot = [&](const std::string& name) {
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
        display.renderer().afterFrame = nullptr;
        display.renderer().Render(Screen::width(), Screen::height());
        EXPECT_TRUE(display.renderer().SaveLastFrame(dir + "/" + name));
    };

    int language = MyGuidenceScenceStaticData::language;
    MyGuidenceScenceStaticData::language = 1;
    FrameWork::AppConst::BaseUrl = "http://127.0.0.1:9";  // nothing listens: no description
    FrameWork::AppConst::ResetWebUrl();
    FrameWork::StartUpPanel* panel = FrameWork::StartUpView::Build();
    panel->desc->gameObject()->SetActive(true);
    panel->desc->SetText("Version 1.0.1\nTwo new arenas and faster cars.");

    panel->UpdataCanUpdate(true);
    shoot("update_prompt.png");

    panel->updateTip->SetActive(false);
    panel->UpdateProgress(0.425f, "main.asset");
    shoot("update_progress.png");

    panel->UpdateFail("stalled: no data for 15000 ms");
    shoot("update_failed.png");

    MyGuidenceScenceStaticData::language = language;
    FrameWork::AppConst::BaseUrl = "https://update.invalid";
    FrameWork::AppConst::ResetWebUrl();
}
