// The result screen driven frame by frame: its texts in both languages, the reveal, and a
// payout that happens exactly once per opening whatever the player presses.
#include "EndPanelFixture.h"

#include "battle/result/EndPanelPayout.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/panels/NoADSTipsPanel.h"

using engine::GameObject;
using engine::PlayerPrefs;

class EndPanelTest : public EndPanelTestBase {};

// Both laps share one account, so the second shows state carried over: the car holds 10 crowns,
// gains 10 more, pays 15 for division 2 and keeps 5. Gold and "Rank" are therefore compared with
// the values read at the start of each lap.
TEST_F(EndPanelTest, AWinRevealsItsPayoutInEitherLanguageAndCollectPaysIt) {
    struct Lang {
        int language;
        const char *place, *score, *kill;
        int division;
        const char* crowns;  // the second match takes the car to division 2
    };
    for (const Lang& l : {Lang{1, "Ranked 1st", "Score", "Killed", 1, "10/15"}, Lang{0, "第1名", "得分", "杀敌", 2, "5/15"}}) {
        SCOPED_TRACE(l.place);
        AccountData::GetAccountData();
        MyGuidenceScenceStaticData::language = AccountData::language = l.language;
        int gold0 = AccountData::gold, rank0 = PlayerPrefs::GetInt("Rank");
        Open(10, 1, 3);
        EndPanel* p = Panel();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->restartBtn->gameObject()->activeSelf()) << "the buttons wait for the reveal";
        EXPECT_FALSE(p->kuangImg->gameObject()->activeSelf());
        EXPECT_EQ(Text(p->paiMingShowTxt), l.place);
        EXPECT_EQ(Text(p->scoreLabelTxt), l.score);
        EXPECT_EQ(Text(p->killLabelTxt), l.kill);
        EXPECT_EQ(Text(p->rankTxt), "+100");
        EXPECT_EQ(Text(p->killTxt), "x3");
        EXPECT_EQ(Text(p->multileGoldTxt), "160 ×3");
        EXPECT_EQ(Text(p->restartGoldNumTxt), "160");
        EXPECT_EQ(p->curBG->sprite, p->bgTypeSprites[0]);

        // By 3.3 s the reveal has switched on the frame, the triple button, collect and the star
        // offer. Tapping collect earlier would hit a button that is still inactive.
        Seconds(3.3);
        EXPECT_EQ(Text(p->curGetExpTxt), "+10");
        EXPECT_TRUE(p->kuangImg->gameObject()->activeSelf());
        EXPECT_TRUE(p->tripleBtn->gameObject()->activeSelf());
        ASSERT_TRUE(p->restartBtn->gameObject()->activeSelf());
        EXPECT_TRUE(p->restartBtn->interactable());
        EXPECT_TRUE(p->starADBtn->gameObject()->activeSelf());
        // The crowns are credited to the car's division as the reveal shows them.
        EXPECT_EQ(Pref("skinCarDwLevel_0"), l.division);
        GameObject* dwText = p->carDwParent->FindChild("BgKuang/expText");
        EXPECT_EQ(dwText->GetComponent<engine::Text>()->text(), l.crowns);

        // Collect pays in two steps: gold within the tap itself, "Rank" after a delay. The one
        // second that follows is long enough for the second step, which also removes the payment
        // record and leaves for the next scene.
        Tap(p->restartBtn->gameObject());
        EXPECT_EQ(AccountData::gold, gold0 + 160) << "gold at once";
        Seconds(1.0);
        EXPECT_EQ(PlayerPrefs::GetInt("Rank"), rank0 + 10) << "rank 0.8 s later";
        EXPECT_FALSE(PlayerPrefs::HasKey(EndPanelPayout::kRecordKey));
        EXPECT_FALSE(Find("Dialog/DialogRoot/NormalUI/EndPanel")->activeSelf());
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back(), "GameMain");
    }
    EXPECT_EQ(AccountData::gameTimes, 2);
    EXPECT_EQ(AccountData::GetTask(0), 1) << "task 0 counts one match and is capped at its target";
    EXPECT_EQ(PlayerPrefs::GetInt("curYinDaoIndex"), 1) << "the first match starts the garage walkthrough";
}

// Place 7 of 10 gives 10 - 7 + 1 = 4 crowns. Index 1 of the background, frame and particle arrays
// is the losing look, index 0 the winning one, and just one of the two particle sets may be
// active.
TEST_F(EndPanelTest, ALossShowsItsLookAndThePlaceBox) {
    Open(10, 7, 0);
    EndPanel* p = Panel();
    EXPECT_EQ(Text(p->paiMingShowTxt), "Ranked 7th");
    EXPECT_EQ(p->curBG->sprite, p->bgTypeSprites[1]);
    EXPECT_EQ(p->kuangImg->sprite, p->kuangTypeSprites[1]);
    EXPECT_TRUE(p->allBgAnimPars[1]->activeSelf());
    EXPECT_FALSE(p->allBgAnimPars[0]->activeSelf());
    EXPECT_EQ(Text(p->restartGoldNumTxt), "40");  // crowns 4: (10 x 4) / 4 + 30
}

TEST_F(EndPanelTest, CollectPaysOnceAndVoidsTheTripledOffer) {
    Open(10, 1, 3);
    Seconds(3.3);
    EndPanel* p = Panel();
    int gold0 = AccountData::gold;
    Tap(p->restartBtn->gameObject());
    EXPECT_FALSE(p->restartBtn->interactable());
    EXPECT_FALSE(p->tripleBtn->interactable());
    // A direct call skips the button's interactable check, so the panel itself has to remember
    // that it has paid. Without that, gold would rise by 320 or more instead of 160.
    p->Restart();          // a second press that got through
    p->TripleReward();     // and the offer after collect
    GrantTripled();
    Frames(2);
    p->AsynTripleRewardCallBack();
    // The wait outlasts both the 0.8 s delay of "Rank" and the 2 s leave after an ad, so a late
    // second payment would show in the totals.
    Seconds(2.5);
    EXPECT_EQ(AccountData::gold, gold0 + 160);
    EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 10);
}

// The two waits bracket the half second: no call at 0.45 s, one at 0.55 s. The last check, about
// 3.5 s in, shows that the rest of the reveal asks for no second one.
TEST_F(EndPanelTest, AnInterstitialHalfASecondAfterThePayoutStep) {
    Open(10, 1, 3);
    Seconds(0.45);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), 0);
    Seconds(0.1);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), 1);
    Seconds(3);
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), 1);
}

TEST_F(EndPanelTest, AWatchedAdTriplesGoldAndRankButNotTheCrowns) {
    Open(10, 1, 3);
    Seconds(3.3);
    EndPanel* p = Panel();
    int gold0 = AccountData::gold;
    // The tap only records which placement is playing and asks for the ad. Payment waits for the
    // grant, which takes two frames to reach the panel.
    Tap(p->tripleBtn->gameObject());
    EXPECT_EQ(AccountData::curPlayAD_ID, ADCallManager::GetAdIDManager(ADPosType::AD_EndPanel_GetGold, PlatformType::None));
    WatchAd();
    Frames(2);  // the host's answer, then the ad manager's second stage
    EXPECT_FALSE(p->restartBtn->interactable()) << "collect closes once the tripled payout runs";
    // Collect is called directly while the tripled payout is running. Gold must end at 3 x 160 =
    // 480, not 640, and "Rank" at 3 x 10 = 30, not 40.
    p->Restart();
    Seconds(1.6);
    EXPECT_EQ(AccountData::gold, gold0 + 480);
    EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 30);
    EXPECT_EQ(Pref("skinCarDwLevelExp_0"), 10) << "crowns never tripled";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CurExp"), 10);
    EXPECT_EQ(AccountData::GetTask(4), 1) << "today's watched ads";
    Seconds(0.6);
    EXPECT_FALSE(Find("Dialog/DialogRoot/NormalUI/EndPanel")->activeSelf()) << "left 2 s after the ad";
    EXPECT_EQ(scenes.back(), "GameMain");
    EXPECT_EQ(AccountData::gold, gold0 + 480) << "leaving after the ad pays no collect";
}

TEST_F(EndPanelTest, ARefusedAdLeavesTheScreenAndCollectPaysOnce) {
    host->SetAdsMode(engine::DesktopHost::AdsMode::Refuse);
    Open(10, 1, 3);
    Seconds(3.3);
    EndPanel* p = Panel();
    int gold0 = AccountData::gold;
    Tap(p->tripleBtn->gameObject());
    // Waiting past the full length of a rewarded ad shows that watching time alone grants nothing.
    // The overlay may already be gone, hence the null check before closing it.
    Seconds(engine::HostAdOverlay::kRewardedSeconds + 0.5);
    if (host->overlay()) host->overlay()->Close();
    Frames(3);
    EXPECT_TRUE(Find("Dialog/DialogRoot/NormalUI/EndPanel")->activeSelf());
    EXPECT_EQ(AccountData::gold, gold0);
    if (NoADSTipsPanel::Ins) NoADSTipsPanel::Ins->root->SetActive(false);
    // A refusal must leave collect usable. It then pays the plain 160 gold and 10 "Rank", and the
    // watched-ads task stays at 0.
    p->restartBtn->Press();
    Seconds(1);
    EXPECT_EQ(AccountData::gold, gold0 + 160);
    EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 10);
    EXPECT_EQ(AccountData::GetTask(4), 0);
}

// The step event is raised by hand early in the opening and again after the reveal. A repeated
// credit would show at once: 20 crowns would pass the 15 of the next division and leave 5, not 10.
TEST_F(EndPanelTest, ASecondPayoutStepEventCreditsNothingMore) {
    Open(10, 1, 3);
    FrameWork::DelegateMgr::Instance()->endPanelAnim.Invoke();
    Seconds(3.3);
    FrameWork::DelegateMgr::Instance()->endPanelAnim.Invoke();
    Seconds(1.5);
    EXPECT_EQ(Pref("skinCarDwLevelExp_0"), 10);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CurExp"), 10);
    Tap(Panel()->restartBtn->gameObject());
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Rank"), 10);
}

TEST_F(EndPanelTest, AnOpeningStartsCleanOfTheLastOne) {
    Open(10, 1, 3);
    Seconds(3.3);
    // This pointer is used again after the screen is closed and reopened, so the test relies on
    // the panel object surviving CloseUI.
    EndPanel* p = Panel();
    // The first stage of an ad arrives, then the screen is closed from outside before it leaves.
    FrameWork::DelegateMgr::Instance()->endPanelCloseAD.Invoke();
    Mgr().CloseUI("EndPanel");
    Frames(2);
    int gold0 = AccountData::gold;
    Open(10, 2, 0);  // crowns 9, gold (10 x 9) / 4 + 30 = 52
    // Three seconds exceed the 2 s leave that the earlier ad event could have scheduled. A timer
    // left running would have closed this second opening by now.
    Seconds(3.0);
    EXPECT_TRUE(Find("Dialog/DialogRoot/NormalUI/EndPanel")->activeSelf()) << "no leftover leave";
    EXPECT_FALSE(p->paid());
    Seconds(0.5);
    Tap(p->restartBtn->gameObject());
    Seconds(1);
    EXPECT_EQ(AccountData::gold, gold0 + 52);
    // The first match's 10 crowns count although it was never collected, because the reveal
    // credits them. With 9 more the car has 19, pays 15 and stands in division 2 with 4.
    EXPECT_EQ(Pref("skinCarDwLevelExp_0"), 10 + 9 - 15);
    EXPECT_EQ(Pref("skinCarDwLevel_0"), 2);
}

// The rows sit on both limits: place 10 still gets the offer and 11 does not, 180 stars today
// still pass and 181 do not. Either limit alone hides the button, even for a winner.
TEST_F(EndPanelTest, TheStarOfferFollowsPlaceAndTodaysStars) {
    struct Row {
        int cars, place, today;
        bool shown;
    };
    for (const Row& r : {Row{12, 10, 180, true}, Row{12, 11, 0, false}, Row{10, 1, 181, false}, Row{10, 3, 0, true}}) {
        SCOPED_TRACE("place " + std::to_string(r.place) + ", " + std::to_string(r.today) + " stars today");
        AccountData::todayEarnStarCnt = r.today;
        Open(r.cars, r.place, 0);
        Seconds(3.3);
        EXPECT_EQ(Panel()->starADBtn->gameObject()->activeSelf(), r.shown);
        Mgr().CloseUI("EndPanel");
        Frames(1);
    }
}
