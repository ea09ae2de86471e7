// The player-level ladder: glows up to the level, one-time rewards, prop kinds, the marker.
#include "data/profile/AccountData.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "garage/GarageFixture.h"
#include "garage/UnLockDwPanel.h"

namespace {

using K = DataSaveKeyValues;

class Ladder : public GarageTest {
protected:
    // The level goes to the store and the crowns to AccountData, both before the panel opens,
    // since the rows are checked against them right after.
    void Open(int level, float crowns) {
        SetInt(K::level, level);
        AccountData::curExp = crowns;
        Mgr().OpenUI("UnLockDwPanel", false, false);
        Frames(2);
    }
    UnLockDwPanel* P() { return Find("Dialog/DialogRoot/NormalUI/UnLockDwPanel")->GetComponent<UnLockDwPanel>(); }
    // The list runs from the top level down: level 31 is index 0 and level 1 is index 30. A level
    // outside 1 to 31 would index past the list.
    engine::GameObject* Row(int level) { return P()->allDwItems[size_t(31 - level)].get(); }
    // The panel's click index starts at 0 for level 1, so level 3 is sent as 2, the same number
    // its UnLockIcon_ key carries.
    void TapReward(int level) {
        // The row is scrolled into view first, as a player would.
        P()->OnButtonClickEvents(level - 1);
        Frames(1);
    }
    // The last child of the tips layer is the newest toast. With no layer or no toast the result
    // is an empty string, so a comparison fails plainly instead of crashing.
    std::string LastToast() {
        engine::GameObject* layer = Find("Dialog/TipDialogRoot/TipsUI");
        if (!layer || layer->childCount() == 0) return "";
        return layer->GetChild(layer->childCount() - 1)->FindChild("Text")->GetComponent<engine::Text>()->text();
    }
};

TEST_F(Ladder, NewProfileHasNothingToTake) {
    Open(1, 0);
    // Level 1 is reached from the start, yet it must not glow either: the first reward belongs to
    // level 2.
    for (int l = 1; l <= 31; ++l) EXPECT_FALSE(P()->Glowing(l)) << l;
    EXPECT_TRUE(Row(1)->FindChild("BiaoQingIcon")->activeSelf());
    EXPECT_EQ(Row(1)->FindChild("BiaoQingIcon/Text")->GetComponent<engine::Text>()->text(), "0");
    TapReward(2);
    EXPECT_EQ(LastToast(), "解锁");
    EXPECT_EQ(AccountData::upLevelState, 0);
}

// At level 3 two rewards wait, for levels 2 and 3. upLevelState stays 1 until both are taken, in
// whichever order, and only then drops to 0 in memory and in the store.
TEST_F(Ladder, RewardsPayOnceAndPropKindsAreStored) {
    Open(3, 0);
    EXPECT_TRUE(P()->Glowing(2));
    EXPECT_TRUE(P()->Glowing(3));
    EXPECT_FALSE(P()->Glowing(4));
    EXPECT_EQ(AccountData::upLevelState, 1);
    TapReward(3);
    EXPECT_EQ(AccountData::gold, 500);
    EXPECT_EQ(LastToast(), "获得金币 x500");
    EXPECT_EQ(Int("UnLockIcon_2"), 1);
    EXPECT_TRUE(Row(3)->FindChild("UnLockIcon")->activeSelf());
    EXPECT_EQ(AccountData::upLevelState, 1);  // level 2 still waits
    TapReward(3);
    EXPECT_EQ(AccountData::gold, 500);

    TapReward(2);
    EXPECT_EQ(Str("UnlockKillIndex"), "2_4");
    EXPECT_EQ(LastToast(), "解锁道具：冰冻弹");
    EXPECT_TRUE(Row(2)->FindChild("Tip")->activeSelf());  // its explanation at once
    EXPECT_EQ(AccountData::upLevelState, 0);
    EXPECT_EQ(Int(K::upLevelState), 0);
    // Once the prop is taken, further taps only hide and show its explanation. The stored string
    // must stay 2_4, with nothing added by the repeats.
    TapReward(2);
    EXPECT_FALSE(Row(2)->FindChild("Tip")->activeSelf());
    TapReward(2);
    EXPECT_TRUE(Row(2)->FindChild("Tip")->activeSelf());
    EXPECT_EQ(Str("UnlockKillIndex"), "2_4");

    // A new run (the panel made again from the store) pays nothing twice.
    Mgr().Clear();
    Open(3, 0);
    EXPECT_FALSE(P()->Glowing(2));
    EXPECT_FALSE(P()->Glowing(3));
    TapReward(3);
    EXPECT_EQ(AccountData::gold, 500);
}

TEST_F(Ladder, MarkerShowsTotalCrownsAndTheTopIsFull) {
    Open(6, 25);
    // The marker counts crowns over all levels: 110 for the levels before 6 plus the 25 in hand
    // make 135. The bar measures the current step alone, 25 of 40, and the next row stays empty.
    EXPECT_EQ(Row(6)->FindChild("BiaoQingIcon/Text")->GetComponent<engine::Text>()->text(), "135");
    EXPECT_FLOAT_EQ(Row(6)->FindChild("Item")->GetComponent<engine::Image>()->fillAmount(), 25.0f / 40.0f);
    EXPECT_FLOAT_EQ(Row(7)->FindChild("Item")->GetComponent<engine::Image>()->fillAmount(), 0.0f);
    Mgr().CloseUI("UnLockDwPanel");
    Open(31, 0);
    // At the top there is no next step to fill, so even with 0 crowns every bar, the last one
    // included, must be full.
    for (int l = 1; l <= 31; ++l) EXPECT_FLOAT_EQ(Row(l)->FindChild("Item")->GetComponent<engine::Image>()->fillAmount(), 1.0f) << l;
    EXPECT_TRUE(P()->Glowing(31));
    TapReward(31);
    EXPECT_EQ(AccountData::diamondNum, 200);
}

// Each row names its step in the player's language and shows what it gives: gold as a coin,
// diamonds as a diamond, a prop as the icon the match shows for it.
TEST_F(Ladder, RowsSpeakThePlayersLanguageAndPictureTheirReward) {
    struct Case {
        int language, level;
        const char* name;
    };
    // The language is static and outlives this test. It is put back at the end because other tests
    // here compare toasts with Chinese text.
    const int language = AccountData::language;
    for (const Case& c : {Case{0, 1, "黑铁1"}, Case{0, 31, "王者"}, Case{1, 1, "Black iron 1"}, Case{1, 12, "Silver 2"},
                          Case{1, 26, "Legend 1"}, Case{1, 31, "King"}}) {
        AccountData::ChangeLanguage(c.language);
        // Closing first makes each pass open the panel anew under the language just set.
        Mgr().CloseUI("UnLockDwPanel");
        Open(1, 0);
        EXPECT_EQ(Row(c.level)->FindChild("DwIcon/Text")->GetComponent<engine::Text>()->text(), c.name);
    }
    AccountData::ChangeLanguage(language);
    // Looks the sprite up in the library and compares its kind, so the check does not depend on
    // the sprite's name.
    auto kind = [&](int level) {
        return engine::SpriteLibrary::Get(Row(level)->FindChild("lightBg/mapIcon")->GetComponent<engine::Image>()->sprite).kind;
    };
    EXPECT_EQ(kind(3), engine::SpriteKind::Coin);
    EXPECT_EQ(kind(5), engine::SpriteKind::Diamond);
    EXPECT_EQ(engine::SpriteLibrary::Get(Row(2)->FindChild("lightBg/mapIcon")->GetComponent<engine::Image>()->sprite).fill,
              engine::SpriteLibrary::Get("UI/Icon/BinDan").fill);
}

}  // namespace
