// The result screen rendered offscreen after its reveal, and with the level badge playing as it
// opens, wins and losses in both languages (pictures in <build>/shots/, or ARENA_SHOT_DIR).

#include "EndPanelFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/OffscreenShot.h"

class EndPanelShot : public EndPanelTestBase {};

TEST_F(EndPanelShot, WinAndLossInBothLanguages) {
    const std::string dir = ShotDir();
    OffscreenShot shot(world);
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
        EXPECT_TRUE(shot.Save(dir + "/" + s.name + ".png"));
        Mgr().CloseUI("EndPanel");
        Frames(1);
    }
    // The player level's badge as the screen opens, at several levels.
    struct Badge {
        const char* name;
        int language, place, level;
        double at;
    };
    for (const Badge& b : {Badge{"end-badge-win-en", 1, 1, 5, 1.5}, Badge{"end-badge-loss-zh", 0, 6, 9, 1.5},
                           Badge{"end-badge-win-zh", 0, 1, 12, 0.75}, Badge{"end-badge-loss-en", 1, 9, 3, 2.2}}) {
        SCOPED_TRACE(b.name);
        MyGuidenceScenceStaticData::language = AccountData::language = b.language;
        engine::PlayerPrefs::SetInt("Level", b.level);
        OpenScreen(10, b.place, 0);
        Seconds(b.at);
        EXPECT_TRUE(shot.Save(dir + "/" + b.name + ".png"));
        Mgr().CloseUI("EndPanel");
        Frames(1);
    }
    engine::TextMeasurer::Set(nullptr);
}
