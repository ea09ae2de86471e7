// The lobby's and the garage's busiest screens at a small and a large phone size, in both
// languages: pictures in build/shots/sizes_*.png, every text shown whole, and the parts that
// used to run into each other kept apart.
#include <memory>
#include <string>

#include "support/CutTexts.h"
#include "support/OffscreenShot.h"

#include "LobbyPanelsFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "garage/SkinPanel.h"
#include "garage/WatchADGetCarOrSkinPanel.h"

namespace {

struct Size {
    int width, height;
};

class LobbyScreenSizes : public LobbyPanelsTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        dir = ShotDir();
        shot = std::make_unique<OffscreenShot>(world, HeadlessShotOptions(GetParam().width, GetParam().height));
        store->SetInt("curYinDaoIndex", 4);
        store->SetInt("mapYinDao", 3);
        store->SetInt("Car_3", 1);
        store->SetInt("skinCarExp_3", 12);
    }
    void TearDown() override { shot.reset(); }
    void Shot(const std::string& name, int lang) {
        Frames(2);
        std::string file = "sizes_" + name + "_" + (lang == 0 ? "zh" : "en") + "_" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(shot->Save(dir + "/" + file));
        std::string cut;
        for (const char* layer : {"Dialog/DialogRoot/NormalUI", "Dialog/TipDialogRoot/Menu", "HallCanvas/MainPanel"})
            for (const auto& t : CutTexts(Find(layer))) cut += "\n  " + t;
        EXPECT_TRUE(cut.empty()) << file << " cuts:" << cut;
    }
    static bool Apart(const engine::GameObject* a, const engine::GameObject* b) {
        auto ra = engine::UI::ScreenRect(a), rb = engine::UI::ScreenRect(b);
        return ra && rb && !ra->Overlaps(*rb);
    }
    static bool Apart(const std::string& a, const std::string& b) { return Apart(Find(a), Find(b)); }
    std::string dir;
    std::unique_ptr<OffscreenShot> shot;
};

TEST_P(LobbyScreenSizes, OfferCarScreenGridMapsAndStarTip) {
    const std::string panels = "Dialog/DialogRoot/NormalUI/";
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);  // the hall is built again in the language
        Frames(3);
        EnterLobby(lang);

        // The hall with its star tip open, clear of the settings button.
        TapPath("HallCanvas/MainPanel/StarBox");
        Shot("hall_star_tip", lang);
        EXPECT_TRUE(Apart("HallCanvas/MainPanel/StarTipKuang", "HallCanvas/MainPanel/SideButtons/settingBtn"));
        Find("HallCanvas/MainPanel/bgBtn")->GetComponent<engine::Button>()->Press();  // its middle is the car's

        // The map chooser: every map open, none asking for crowns.
        TapPath("HallCanvas/MainPanel/startBtnN");
        Seconds(0.5);
        Shot("maps", lang);
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Active(panels + "MapPanel/Card/Map_" + std::to_string(i) + "/UnLockText"));
        TapPath(panels + "MapPanel/Card/backButton");

        // The garage grid: a locked card says how it is won in at most two lines.
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/skinMenuBtn");
        Seconds(0.5);
        Shot("grid", lang);
        const std::string locked = panels + "GaragePanelNew/Viewport/Content/CarItemParent_2/Car_1/expBgKuang/";
        ASSERT_TRUE(Active(locked + "goldTxt"));
        EXPECT_LE(Find(locked + "goldTxt")->GetComponent<engine::Text>()->lineCount(), 2);

        // The car screen on a skin not owned: the lock under the level, not over it.
        TapPath(panels + "GaragePanelNew/Viewport/Content/CarItemParent_1/Car_3");
        Seconds(0.3);
        TapPath(panels + "SkinPanel/SkinRightBtn");
        Seconds(0.5);
        Shot("car_screen", lang);
        engine::GameObject* lock = Find(panels + "SkinPanel")->GetComponent<SkinPanel>()->lockIcon.get();
        ASSERT_TRUE(lock && lock->activeInHierarchy());
        EXPECT_TRUE(Apart(lock, Find(panels + "SkinPanel/CarLevelParent/CarLevelTxt")));
        TapPath(panels + "SkinPanel/Header/SkinBackBtn");
        Seconds(0.3);
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");

        // The car-or-skin offer with a car, its "No, thanks" clear of the bottom tabs.
        AccountData::gameTimes = 1;
        AccountData::playEndGetBoxAnim = false;
        FrameWork::DelegateMgr::Instance()->endGetBoxAnim.Invoke();
        auto* offer = Find(panels + "WatchADGetCarOrSkinPanel")->GetComponent<WatchADGetCarOrSkinPanel>();
        offer->ShowCarOrSkin(1);
        Seconds(2.6);
        Shot("offer", lang);
        EXPECT_TRUE(Active("ModelGroup/BoxModelCamera"));
        EXPECT_FALSE(Active("ModelGroup/HallModelCamera"));
        EXPECT_TRUE(Apart(panels + "WatchADGetCarOrSkinPanel/backBtn", "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar"));
        TapPath(panels + "WatchADGetCarOrSkinPanel/backBtn");
        Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LobbyScreenSizes, ::testing::Values(Size{375, 667}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
