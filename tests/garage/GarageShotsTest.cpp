// Pictures of the garage's screens in both languages, for a look: build/shots/garage_*.png.
#include <filesystem>
#include <memory>

#include "support/CutTexts.h"
#include "support/OffscreenShot.h"

#include "data/profile/AccountData.h"
#include "engine/render/Camera.h"
#include "garage/GarageFixture.h"

namespace {

// Every test runs its steps once per language in one world: set the stored or shared values, open
// a screen, let time pass, take the picture, then close the screen before the next opens. Values
// set in the first pass are still there in the second unless the test sets them again.
class GarageShots : public GarageTest {
protected:
    void SetUp() override {
        dir = ShotDir();
        shot = std::make_unique<OffscreenShot>(world);
        EnterLobby();
        // The hall's sky behind the panels.
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->depth = -1;
    }
    // The shot was built on the fixture's world, so it is let go here, while that world still
    // exists.
    void TearDown() override { shot.reset(); }
    // The picture, and every text of the open screens shown whole.
    void Shot(const std::string& name) {
        // Both checks are EXPECT, so a picture that fails to save still has its texts checked and
        // the other language still gets its turn.
        EXPECT_TRUE(shot->Save(dir + "/garage_" + name + ".png"));
        std::string cut;
        // Only screens under NormalUI are searched, so a toast in the tips layer is not covered.
        // Each cut text gets its own line in the failure message.
        for (const auto& t : CutTexts(Find("Dialog/DialogRoot/NormalUI"))) cut += "\n  " + t;
        EXPECT_TRUE(cut.empty()) << name << " cuts:" << cut;
    }
    void Language(int lang) { AccountData::ChangeLanguage(lang); }
    // Without the suffix the second pass would write over the first: language 0 gives
    // draw_reveal_zh, language 1 draw_reveal_en.
    static const char* Suffix(int lang) { return lang == 0 ? "zh" : "en"; }

    std::string dir;
    std::unique_ptr<OffscreenShot> shot;
};

TEST_F(GarageShots, DrawRevealAndPrompt) {
    for (int lang : {0, 1}) {
        Language(lang);
        engine::PlayerPrefs::SetInt(DataSaveKeyValues::firstLogin, 0);
        AccountData::boxOpenPos = 0;
        Mgr().OpenUI("BoxChouJiang", false, false);
        Seconds(1.0);
        Shot(std::string("draw_opening_") + Suffix(lang));
        // The screen stays open between the two pictures, so the reveal is taken 1.0 + 4.5 = 5.5
        // seconds after opening.
        Seconds(4.5);
        Shot(std::string("draw_reveal_") + Suffix(lang));
        Mgr().CloseUI("BoxChouJiang");
        Frames(2);

        AccountData::curOpenBoxType = 3;
        Mgr().OpenUI("BoxTipPanel", false, false);
        // An event reaches only those listening when it is raised, so it follows OpenUI.
        FrameWork::DelegateMgr::Instance()->updateXianShiBaoXiangTipTxt.Invoke(4, 7);
        Seconds(1.3);
        Shot(std::string("prompt_") + Suffix(lang));
        Mgr().CloseUI("BoxTipPanel");
        Frames(2);
    }
}

TEST_F(GarageShots, Grid) {
    for (int lang : {0, 1}) {
        Language(lang);
        // The owned cars are given different progress so that one picture covers several states: 3
        // has some experience, 4 is at level 10, 1 has its own Dw level, and 6 is listed as new.
        for (int c : {1, 3, 4, 6}) engine::PlayerPrefs::SetInt("Car_" + std::to_string(c), 1);
        engine::PlayerPrefs::SetInt("skinCarExp_3", 40);
        engine::PlayerPrefs::SetInt("skinCarLevel_4", 10);
        engine::PlayerPrefs::SetInt("skinCarExp_4", 120);
        engine::PlayerPrefs::SetInt("skinCarDwLevel_1", 7);
        engine::PlayerPrefs::SetInt("skinCarDwLevelExp_1", 25);
        AccountData::ChangeGold(5000);
        // Assigned again in each pass, so both languages start from the same list whatever the
        // panel does with it.
        AccountData::getNewCarListIndex = {6};
        Mgr().OpenUI("GaragePanelNew", false, false);
        Seconds(0.5);
        Shot(std::string("grid_") + Suffix(lang));
        Mgr().CloseUI("GaragePanelNew");
        Frames(1);
    }
}

TEST_F(GarageShots, CarScreenOwnedAndLocked) {
    for (int lang : {0, 1}) {
        Language(lang);
        engine::PlayerPrefs::SetInt("Car_2", 1);
        engine::PlayerPrefs::SetInt("skinCarExp_2", 15);
        engine::PlayerPrefs::SetInt("skinCarDwLevel_2", 4);
        engine::PlayerPrefs::SetInt("skinCarDwLevelExp_2", 12);
        AccountData::gold = 3000;
        AccountData::curLookupCarName = "Car_2";
        Mgr().OpenUI("SkinPanel", false, true);
        Seconds(0.6);
        Shot(std::string("car_owned_") + Suffix(lang));
        Mgr().CloseUI("SkinPanel");
        Frames(1);
        // Nothing in this test sets the Car_9 key, so the same panel is now shown for a car that
        // is not owned. The name is changed while the panel is closed.
        AccountData::curLookupCarName = "Car_9";
        Mgr().OpenUI("SkinPanel", false, true);
        Seconds(0.6);
        Shot(std::string("car_locked_") + Suffix(lang));
        Mgr().CloseUI("SkinPanel");
        Frames(1);
    }
}

TEST_F(GarageShots, Ladder) {
    for (int lang : {0, 1}) {
        Language(lang);
        engine::PlayerPrefs::SetInt(DataSaveKeyValues::level, 4);
        // Reward keys run one below their level, so UnLockIcon_1 marks level 2 as taken. At level
        // 4 that leaves levels 3 and 4 waiting in the picture.
        engine::PlayerPrefs::SetInt("UnLockIcon_1", 1);
        AccountData::curExp = 12;
        Mgr().OpenUI("UnLockDwPanel", false, false);
        Seconds(1.8);
        Shot(std::string("ladder_") + Suffix(lang));
        Mgr().CloseUI("UnLockDwPanel");
        Frames(1);
    }
}

TEST_F(GarageShots, CarOrSkinOffer) {
    for (int lang : {0, 1}) {
        Language(lang);
        Mgr().OpenUI("WatchADGetCarOrSkinPanel", false, false);
        Seconds(2.6);
        Shot(std::string("offer_") + Suffix(lang));
        Mgr().CloseUI("WatchADGetCarOrSkinPanel");
        Frames(1);
    }
}

}  // namespace
