// Pictures of the garage's screens in both languages, for a look: build/shots/garage_*.png.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/profile/AccountData.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"
#include "garage/GarageFixture.h"

namespace {

class GarageShots : public GarageTest {
protected:
    void SetUp() override {
        const char* env = std::getenv("ARENA_SHOT_DIR");
        dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        engine::AppOptions o;
        o.headless = true;
        display = std::make_unique<engine::Display>(o, true);
        engine::FontTextMeasurer::Install();
        display->renderer().Install(world);
        display->UpdateScreenSize();
        EnterLobby();
        // The hall's sky behind the panels.
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->depth = -1;
    }
    void TearDown() override { display.reset(); }
    void Shot(const std::string& name) {
        display->renderer().Render(engine::Screen::width(), engine::Screen::height());
        EXPECT_TRUE(display->renderer().SaveLastFrame(dir + "/garage_" + name + ".png"));
    }
    void Language(int lang) { AccountData::ChangeLanguage(lang); }
    static const char* Suffix(int lang) { return lang == 0 ? "zh" : "en"; }

    std::string dir;
    std::unique_ptr<engine::Display> display;
};

TEST_F(GarageShots, DrawRevealAndPrompt) {
    for (int lang : {0, 1}) {
        Language(lang);
        engine::PlayerPrefs::SetInt(DataSaveKeyValues::firstLogin, 0);
        AccountData::boxOpenPos = 0;
        Mgr().OpenUI("BoxChouJiang", false, false);
        Seconds(1.0);
        Shot(std::string("draw_opening_") + Suffix(lang));
        Seconds(4.5);
        Shot(std::string("draw_reveal_") + Suffix(lang));
        Mgr().CloseUI("BoxChouJiang");
        Frames(2);

        AccountData::curOpenBoxType = 3;
        Mgr().OpenUI("BoxTipPanel", false, false);
        FrameWork::DelegateMgr::Instance()->updateXianShiBaoXiangTipTxt.Invoke(4, 7);
        Seconds(1.3);
        Shot(std::string("prompt_") + Suffix(lang));
        Mgr().CloseUI("BoxTipPanel");
        Frames(2);
    }
}

}  // namespace
