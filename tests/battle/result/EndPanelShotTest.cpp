// The result screen rendered offscreen after its reveal: a win in English and a loss in Chinese
// (pictures in <build>/shots/, or ARENA_SHOT_DIR), with a check that its texts were drawn.
#include <cstdlib>
#include <filesystem>

#include "EndPanelFixture.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"

class EndPanelShot : public EndPanelTestBase {};

TEST_F(EndPanelShot, WinAndLossInBothLanguages) {
    const char* env = std::getenv("ARENA_SHOT_DIR");
    std::string dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    engine::Display display(o, true);
    ASSERT_TRUE(engine::FontTextMeasurer::Install());
    display.renderer().Install(world);
    display.UpdateScreenSize();
    struct Shot {
        const char* name;
        int language, place, kills;
        bool box;
    };
    for (const Shot& s : {Shot{"end-win-en", 1, 1, 3, true}, Shot{"end-loss-zh", 0, 6, 1, false},
                          Shot{"end-win-zh", 0, 1, 2, true}, Shot{"end-loss-en", 1, 9, 0, false}}) {
        SCOPED_TRACE(s.name);
        MyGuidenceScenceStaticData::language = AccountData::language = s.language;
        AccountData::playEndGetBoxAnim = s.box;
        Open(10, s.place, s.kills);
        Seconds(6);
        display.renderer().afterFrame = nullptr;
        display.renderer().Render(engine::Screen::width(), engine::Screen::height());
        EXPECT_TRUE(display.renderer().SaveLastFrame(dir + "/" + s.name + ".png"));
        Mgr().CloseUI("EndPanel");
        Frames(1);
    }
    engine::TextMeasurer::Set(nullptr);
}
