/*
 * Checks the loading overlay, whose behaviour depends on the load time set before it is shown: 5
 * fills the bar for a match, 2 closes at once and hands over, and 3 just fills that long. The
 * fixture subscribes to three hub events and writes them into one list, so a test can compare both
 * which events came and their order. Activating the overlay starts it, so loadTime and language
 * must be set before Show.
 */
#include <set>
#include <string>
#include <vector>

#include "data/tables/Table_text_language.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/panels/LoadPanelAnim.h"
#include "DialogFixture.h"

using engine::GameObject;

class LoadPanelAnimTest : public DialogTest {
protected:
    // The frame is stepped before the recorders subscribe, so events raised while the dialogs
    // start up don't end up in the log.
    LoadPanelAnimTest() {
        Frames(1);
        // A hub that records what the overlay raises, in order.
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->settingMenuState.Add([this](bool a, bool b) { log.push_back(std::string("menu ") + (a ? "1" : "0") + (b ? "1" : "0")); });
        hub->endGetBoxAnim.Add([this] { log.push_back("box"); });
        hub->playInsertAD.Add([this](const std::string&) { log.push_back("insert"); });
    }
    GameObject* Overlay() { return Find("Dialog/TipDialogRoot/LoadPanelAnim"); }
    LoadPanelAnim* Anim() { return Overlay()->GetComponent<LoadPanelAnim>(); }
    std::string Percent() { return Anim()->percentTxt->text(); }
    std::string Tip() { return Anim()->propTipText->text(); }
    void Show() { Overlay()->SetActive(true); }

    std::vector<std::string> log;
};

TEST_F(LoadPanelAnimTest, OnTheWayToAMatchTheBarFillsOverFiveSecondsUnderATipAndCloses) {
    AccountData::loadTime = 5;
    Show();
    EXPECT_EQ(log, (std::vector<std::string>{"menu 00"}));
    EXPECT_FALSE(AccountData::loadingIsOver);
    // The bar starts at 0.6 and not at zero, so the 5 s cover the remaining 0.4.
    EXPECT_EQ(Percent(), "60%");
    std::set<std::string> tips;
    // The tip is drawn at random, so the test collects all seven candidates and asks whether the
    // shown one is among them.
    for (int n = 4; n <= 10; ++n) tips.insert(Table_text_language::GetUIWord(LoadPanelAnim::TipKey(n), 0));
    EXPECT_EQ(tips.count(Tip()), 1u) << Tip();

    Seconds(2.5);
    EXPECT_TRUE(Overlay()->activeSelf());
    EXPECT_FALSE(AccountData::loadingIsOver);
    float fill = Anim()->curImage->fillAmount();
    // Only the open range is checked, so the course of the fill between 0.6 and 1 is left free.
    EXPECT_GT(fill, 0.6f);
    EXPECT_LT(fill, 1.0f);
    // The text is written in Update, before this frame's tween step.
    EXPECT_NEAR(std::stoi(Percent()), fill * 100, 1.5);
    EXPECT_EQ(Percent().back(), '%');

    Seconds(2.4);
    // 2.5 + 2.4 = 4.9 s, just short of the end; the next 0.15 s lead to 5.05 s, just past it.
    EXPECT_TRUE(Overlay()->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_TRUE(AccountData::loadingIsOver);
    EXPECT_EQ(Anim()->curImage->fillAmount(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"menu 00"})) << "no hand-over on the way to a match";
}

TEST_F(LoadPanelAnimTest, OnTheWayBackItClosesAtOnceAndHandsOverInOrder) {
    AccountData::loadTime = 2;
    // The interstitial request goes out on a phone after three matches.
    RuntimePlatform::SetOverride(1);
    AccountData::gameTimes_InsertAD = 3;
    Show();
    // No frame is stepped after Show, so the overlay has closed itself within the activation.
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_TRUE(AccountData::loadingIsOver);
    // The menu is switched off first and comes back only after the box event, and the interstitial
    // is asked for last. The request also sets the match counter back from 3 to 0.
    EXPECT_EQ(log, (std::vector<std::string>{"menu 00", "box", "menu 11", "insert"}));
    EXPECT_EQ(AccountData::gameTimes_InsertAD, 0);
}

TEST_F(LoadPanelAnimTest, AnotherTimeFillsThatLongWithoutHandOverAndTheTipFollowsTheLanguage) {
    AccountData::loadTime = 3;
    AccountData::language = 1;
    std::set<std::string> english;
    for (int n = 4; n <= 10; ++n) english.insert(Table_text_language::GetUIWord(LoadPanelAnim::TipKey(n), 1));
    Show();
    EXPECT_EQ(english.count(Tip()), 1u) << Tip();
    // The overlay is already active, so it doesn't start again: the log keeps a single menu entry
    // and the 3 s still count from the first call.
    Show();  // a second request while shown changes nothing
    Seconds(2.9);
    EXPECT_TRUE(Overlay()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"menu 00"}));
}

TEST(LoadPanelAnimTips, OnlyTheSevenGameplayTipsAreDrawn) {
    // The number is padded to two digits: 4 gives 04, while 10 stays 10.
    EXPECT_EQ(LoadPanelAnim::TipKey(4), "gameMsg_04");
    EXPECT_EQ(LoadPanelAnim::TipKey(9), "gameMsg_09");
    EXPECT_EQ(LoadPanelAnim::TipKey(10), "gameMsg_10");
    engine::Random::InitState(7);
    std::set<int> seen;
    // The upper bound is exclusive, so 11 never comes up and 10 is the highest draw. The fixed
    // seed makes the 500 draws the same on every run.
    for (int i = 0; i < 500; ++i) seen.insert(engine::Random::Range(4, 11));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
}
