// The hall: its division display, the match start from Play (map, attack chance, names) and the
// interstitial while it is shown.
#include <set>

#include "LobbyFixture.h"
#include "data/profile/GameConst.h"
#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_random_name.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::PlayerPrefs;

// Seeds the store, enters the lobby and then checks the hall by reading its widgets, tapping its
// buttons or letting time pass. Stored values have to be in place before EnterLobby, since the
// hall is built from them; tests that need a second hall leave for MyMap_1 or start a match first.
// Besides the division display, the tests cover the arena and names chosen at a match start, the
// walkthrough reset, the timed interstitial and the hint on an empty box slot.
TEST_F(LobbyTest, TheHallShowsTheCarItsDivisionAndTheMapInEitherLanguage) {
    struct Row {
        int language, map, division, crowns;
        const char *mapName, *text, *roman;
        float fill;
    };
    // Crowns show as stored over needed, and the bar takes the same ratio: 35 of 40 fills 0.875.
    // In the last row the stored 60 is not shown: the text reads 100/100, the bar is full and
    // there is no numeral.
    const Row rows[] = {
        {1, 0, 1, 0, "RandomMap", "0/15", "I", 0},
        {0, 2, 5, 35, "海滨小镇", "35/40", "V", 35.0f / 40},
        {1, 3, 31, 60, "RobotFactory", "100/100", "", 1},  // the top division shows full
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mapName);
        // The car id picks the keys below: car 4 reads skinCarDwLevel_4 and skinCarDwLevelExp_4,
        // so the numbers must change together.
        store->SetInt("curCarID", 4);
        store->SetInt("curMapIndex", r.map);
        store->SetInt("skinCarDwLevel_4", r.division);
        store->SetInt("skinCarDwLevelExp_4", r.crowns);
        EnterLobby(r.language);
        MainPanel* hall = Hall();
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->curMapNameTxt->text(), r.mapName);
        EXPECT_EQ(hall->curCarDwExpTxt->text(), r.text);
        EXPECT_EQ(hall->dWText->text(), r.roman);
        EXPECT_NEAR(hall->curCarDwExp->fillAmount(), r.fill, 1e-5);
        GameObject* car = Find("ModelGroup/HallCar_4");
        ASSERT_NE(car, nullptr) << "the current car's model";
        EXPECT_TRUE(car->activeInHierarchy());
        EXPECT_EQ(Find("ModelGroup/HallModelCamera")->GetComponent<engine::Camera>()->depth, 90);
        EXPECT_EQ(Find("HallCanvas/MainPanel/startBtn/main_01")->GetComponent<engine::Text>()->text(), r.language ? "Start" : "开始");
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

TEST_F(LobbyTest, PlayStartsAMatchOnTheStoredMapOrARandomOne) {
    struct Row {
        int stored;
        std::set<std::string> maps;
    };
    const auto arenas = ArenaCatalogue::Get().Scenes();  // "MyMap_1".."MyMap_3" as shipped
    const std::set<std::string> any(arenas.begin(), arenas.end());
    // Values 2 and 3 name an arena; 0 and the out-of-range 7 and -1 must all fall back to a random
    // one.
    const Row rows[] = {{2, {"MyMap_2"}}, {3, {"MyMap_3"}}, {0, any}, {7, any}, {-1, any}};
    for (const Row& r : rows) {
        SCOPED_TRACE("curMapIndex " + std::to_string(r.stored));
        std::set<std::string> seen;
        // The sets are compared for equality, so a random row has to reach each arena at least
        // once within its twelve starts, while a fixed row may never leave its own.
        for (int i = 0; i < 12; ++i) {
            EnterLobby();
            AccountData::curMapIndex = r.stored;  // as the map panel leaves it (the load clamps stored values)
            Tap(Hall()->startBtn->gameObject());
            // The tap may already have removed the hall; the null test comes first so that the
            // mask is read only while the hall exists.
            EXPECT_TRUE(Hall() == nullptr || Hall()->mask->gameObject()->activeSelf());
            Frames(3);
            ASSERT_FALSE(scenes.empty());
            seen.insert(scenes.back());
            EXPECT_TRUE(AccountData::loadTime == 5.0f);
            // Just longer than the load time of 5 checked above, so the next round does not begin
            // under the overlay.
            Seconds(5.1);  // the loading overlay closes
        }
        EXPECT_EQ(seen, r.maps);
    }
}

TEST_F(LobbyTest, TheMatchStartSetsTheAttackChanceAndNamesTheCarsInTheLanguage) {
    std::set<std::string> chinese, english;
    // The table holds both languages: the first kEnglishCount keys from kFirstKey on are English,
    // the rest Chinese.
    for (const auto& [key, row] : Table_random_name::data())
        (key - Table_random_name::kFirstKey < Table_random_name::kEnglishCount ? english : chinese).insert(row.content);
    struct Row {
        int language, carLevel, tableRow;
        const std::set<std::string>* names;
    };
    // Level 12 uses table row 12, but level 40 is expected to use row 31, so the row is not simply
    // the level.
    for (const Row& r : {Row{0, 40, 31, &chinese}, Row{1, 12, 12, &english}}) {
        SCOPED_TRACE(r.language);
        store->SetInt("skinCarLevel_0", r.carLevel);
        store->SetString("nickName", "Driver");
        EnterLobby(r.language);
        // Fires the match-start delegate directly, without Play, so the level, chance and names
        // are checked apart from the button.
        FrameWork::DelegateMgr::Instance()->startGoToMainGameScene.Invoke();
        EXPECT_EQ(AccountData::curPlayerLevel, r.tableRow);
        EXPECT_FLOAT_EQ(GameConst::AttackPercent, Table_AI_level::data()[r.tableRow].impact_chance);
        Frames(3);
        const auto& names = GameData::Instance()->SaveAllPlayerName;
        ASSERT_EQ(names.size(), 10u) << "one per spawn point";
        EXPECT_EQ(names[0], "Driver");
        // Index 0 is the player's own nickname; the other nine must come from the set of the
        // current language.
        for (size_t i = 1; i < names.size(); ++i) EXPECT_EQ(r.names->count(names[i]), 1u) << names[i];
        EXPECT_EQ(AccountData::allPlayerPaiMing.size(), 10u);
        EXPECT_TRUE(Mgr().GetOpenUI("BattlePanel") != nullptr);
    }
}

TEST_F(LobbyTest, EachReturnRunsTheWalkthroughResetAgain) {
    // Steps 2 and 3 go back to 0 on entering the lobby, while 4 is kept.
    for (auto [stored, after] : {std::pair{2, 0}, std::pair{4, 4}, std::pair{3, 0}}) {
        store->SetInt("curYinDaoIndex", stored);
        EnterLobby();
        EXPECT_EQ(PlayerPrefs::GetInt("curYinDaoIndex"), after);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

TEST_F(LobbyTest, AnInterstitialEvery100SecondsWhileTheHallIsShown) {
    EnterLobby();
    // Counted after entering, so that interstitials shown earlier do not matter. The waits of 99.9
    // and 0.2 seconds then bracket the 100-second mark.
    int base = HostCalls("InterstitialAD.ShowAD");
    Seconds(99.9);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base);
    Seconds(0.2);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base + 1);
    // Covering the hall's widgets does not stop the count.
    for (auto& g : Hall()->allGameObjects) g->SetActive(false);
    Seconds(100);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base + 2);
    // Hiding the hall itself does; showing it again waits a fresh 100 s.
    Seconds(50);
    Hall()->gameObject()->SetActive(false);
    Seconds(80);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base + 2);
    Hall()->gameObject()->SetActive(true);
    Seconds(99.8);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base + 2);
    Seconds(0.4);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), base + 3);
}

TEST_F(LobbyTest, AnEmptyBoxSlotTellsHowToWinABox) {
    // Slot 0 holds a box and slot 1 is empty; the two icon checks confirm this before the empty
    // slot is tapped.
    store->SetString("boxState", "1_0_0_0");
    store->SetInt("hallBoxType_0", 1);
    EnterLobby();
    EXPECT_TRUE(Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_0/boxEmpty/boxIcon")->activeInHierarchy());
    EXPECT_FALSE(Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_1/boxEmpty/boxIcon")->activeInHierarchy());
    Tap(Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_1"));
    GameObject* toasts = Find("Dialog/TipDialogRoot/TipsUI");
    // The newest toast is the last child. This assertion also keeps the index below from becoming
    // -1 when no toast appeared.
    ASSERT_GT(toasts->childCount(), 0);
    EXPECT_EQ(toasts->GetChild(toasts->childCount() - 1)->FindChild("Text")->GetComponent<engine::Text>()->text(),
              "The top three of the game can get the treasure chest");
}
