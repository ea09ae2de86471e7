// Renders the start-up screen with the update prompt, then with a download in progress, then with
// the failure notice, for a look at them.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/StartUpPanel.h"
#include "hotupdate/StartUpView.h"
#include "support/OffscreenShot.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using namespace engine;

TEST(StartUpShot, PromptProgressAndFailure) {
    std::string dir = ShotDir();
    World world;
    OffscreenShot shot(world);
    auto shoot = [&](const std::string& name) {
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
        EXPECT_TRUE(shot.Save(dir + "/" + name));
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
