// The match from start to the result scene: cars on the spawn points, the start of play, the end
// check, the finishing place, the won box in the hall slots and the hand-over.
#include "battle/arena/Follow.h"
#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "battle/MatchFixture.h"
#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

// Plays matches on a one-ring arena through the shared fixture and checks the state they leave at
// the start, at the end check and at the hand-over to the result scene. Start lays out the cars,
// Play brings the match to its running state, and destroying a car's object stands for its fall.
// Results are read from the GameData and GameMgr singletons, from AccountData's static fields and
// from PlayerPrefs, so stored values are written before the match reads them. The box table skips
// the play and calls GameOver itself.
TEST_F(MatchTest, StartPlacesEveryCarOnItsOwnSpawnPointFrozenUntilPlay) {
    Start(OneRingArena(4));
    auto* gd = GameData::Instance();
    EXPECT_EQ(gd->PlayerNum, 4);
    ASSERT_EQ(gd->saveAllEnemy.size(), 3u);
    std::vector<engine::Vector3> seen;
    for (auto& e : gd->saveAllEnemy) {
        auto* enemy = e->GetComponent<Enemy>();
        EXPECT_FALSE(enemy->enabled());
        EXPECT_TRUE(enemy->bingDanIs);
        seen.push_back(e->transform()->position());
    }
    // Three computer cars give three pairs; the player's own position is not among those compared.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]);
    // Indices 1..3 for the computer cars in creation order, 0 for the player's car.
    EXPECT_EQ(PlayerCar()->data->index, 0);
    EXPECT_EQ(PlayerCar()->data->Name, "player");
    EXPECT_EQ(Car("Enemy3")->data->index, 3);
    Frames(30);
    EXPECT_FALSE(gd->IsStart) << "play waits for the fly-in and the start animation";
    Play();
    for (auto& e : gd->saveAllEnemy) EXPECT_FALSE(e->GetComponent<Enemy>()->bingDanIs);
    EXPECT_FALSE(PlayerCar()->enabled()) << "the joystick's first drag switches the player's car on";
}

TEST_F(MatchTest, AloneOnTheArenaWinsGoldIntoTheFirstFreeSlot) {
    // Slots 0 and 2 are taken, so the first 0 is at index 1 and the box goes there.
    PlayerPrefs::SetString("boxState", "1_0_3_0");
    AccountData::SetFailCount(1);
    Start(OneRingArena(1));
    Play();
    Seconds(1.2);
    EXPECT_TRUE(GameData::Instance()->IsWin);
    EXPECT_FALSE(PlayerCar()->enabled()) << "a winner stops steering";
    EXPECT_EQ(PlayerCar()->data->Speed, 0);
    Seconds(2.5);
    EXPECT_EQ(GameData::Instance()->FinalRank, 1);
    EXPECT_EQ(PlayerPrefs::GetString("boxState"), "1_1_3_0");
    // The default -1 tells a missing key from the stored kind 0.
    EXPECT_EQ(PlayerPrefs::GetInt("hallBoxType_1", -1), 0);
    EXPECT_EQ(AccountData::curGetBoxPos, 1);
    EXPECT_TRUE(AccountData::playEndGetBoxAnim);
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount", -1), 0);
    Frames(3);
    EXPECT_EQ(world.scenes().activeSceneName(), "GameOverScene");
    EXPECT_FALSE(Find("Map"));
}

TEST_F(MatchTest, NoEndCheckBeforePlayStarts) {
    Start(OneRingArena(1));
    auto* anim = world.FindObjectOfType<Follow>();
    ASSERT_TRUE(anim);
    engine::Object::Destroy(anim->gameObject());  // no fly-in, so play never starts
    // A lone car is declared the winner within 1.2 s once play runs, so 4 s is ample for a wrong
    // win to show.
    Seconds(4);
    EXPECT_FALSE(GameMgr::Instance()->overIs);
    EXPECT_FALSE(GameData::Instance()->IsWin);
}

// The finishing place is fixed when the player's car goes; later falls change nothing.
TEST_F(MatchTest, KnockOutFixesThePlaceFromTheCarsListedThen) {
    Start(OneRingArena(4));
    Play();
    engine::Object::Destroy(GameMgr::Instance()->player.get());
    Frames(1);
    // Three cars remain when the player goes, so the place is 3 + 1 = 4. A place counted after the
    // two falls below would be 2.
    EXPECT_EQ(GameData::Instance()->CarList.size(), 3u);
    engine::Object::Destroy(Car("Enemy1")->gameObject());
    engine::Object::Destroy(Car("Enemy2")->gameObject());
    Seconds(4);
    EXPECT_FALSE(GameData::Instance()->IsWin);
    EXPECT_EQ(GameData::Instance()->FinalRank, 4);
    EXPECT_EQ(PlayerPrefs::GetString("boxState", "0_0_0_0"), "0_0_0_0") << "fourth place wins no box";
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount", -1), 1);
}

TEST_F(MatchTest, KnockedOutAfterTheLastOpponentFellCountsAsAWin) {
    Start(OneRingArena(2));
    Play();
    engine::Object::Destroy(Car("Enemy1")->gameObject());
    // The frame lets the opponent's fall register before the player goes; no car is left then, so
    // the place is 0 + 1 = 1.
    Frames(1);
    engine::Object::Destroy(GameMgr::Instance()->player.get());
    Seconds(4);
    EXPECT_TRUE(GameData::Instance()->IsWin);
    EXPECT_EQ(GameData::Instance()->FinalRank, 1);
}

// A box goes into the lowest slot holding 0. With none free the string stays as it was and
// otherBoxGet is set by place. In 1_0_9_0 the 9 spoils the whole string: the box lands in slot 0,
// not in slot 1.
TEST_F(MatchTest, WonBoxesByPlaceAndSlotState) {
    struct Case {
        const char* stored;
        bool win;
        int rank;
        const char* after;
        int slot;
        OtherBoxGet prompt;
    } cases[] = {
        {"0_0_0_0", true, 1, "1_0_0_0", 0, OtherBoxGet::None},
        {"1_0_3_0", false, 2, "1_1_3_0", 1, OtherBoxGet::None},
        {"1_2_3_0", false, 3, "1_2_3_1", 3, OtherBoxGet::None},
        {"1_2_3_3", true, 1, "1_2_3_3", -1, OtherBoxGet::JinBox},
        {"3_3_3_3", false, 2, "3_3_3_3", -1, OtherBoxGet::YinBox},
        {"1_1_1_1", false, 3, "1_1_1_1", -1, OtherBoxGet::TongBox},
        {"garbage", true, 1, "1_0_0_0", 0, OtherBoxGet::None},  // not four slots: read as empty
        {"1_0_9_0", false, 2, "1_0_0_0", 0, OtherBoxGet::None},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString("boxState", c.stored);
        // Static fields outlive a row: without the reset, TongBox from 1_1_1_1 would still stand
        // in the next row, which expects None.
        AccountData::playEndGetBoxAnim = false;
        AccountData::otherBoxGet = OtherBoxGet::None;
        Start(OneRingArena(1));
        auto* gd = GameData::Instance();
        gd->IsStart = true;
        gd->IsWin = c.win;
        // Goes with the place set by hand; only the player's car is on this arena, yet rows need
        // places 2 and 3.
        gd->rankFixed = true;
        gd->FinalRank = c.rank;
        GameMgr::Instance()->GameOver();
        Frames(3);
        EXPECT_EQ(PlayerPrefs::GetString("boxState"), c.after);
        EXPECT_EQ(AccountData::otherBoxGet, c.prompt);
        if (c.slot >= 0) {
            EXPECT_EQ(PlayerPrefs::GetInt("hallBoxType_" + std::to_string(c.slot), -1), GameMgr::BoxKindFor(c.win, c.rank));
        }
    }
}
