/*
 * Runs the rolling gold counter on a reel of five columns, each with a shown and an incoming text.
 * A gold amount raised on the hub's numberGunDongAnim sets _toNumber, and _curNumber then climbs
 * towards it step by step as frames pass, sliding the columns whose digit changes. When the roll
 * ends the component raises showGoldMultipleAnim, which the fixture counts in completions. Column
 * 0 holds the units, so the lists run from the lowest digit to the highest.
 */
#include "data/profile/AccountData.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFixture.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"
#include "framework/widgets/JumpingNumberTextComponent.h"

using namespace engine;

class RollingNumber : public UiTest {
protected:
    static constexpr int kColumns = 5;
    void SetUp() override {
        GameObject* g = UI::CreateUIObject("Reel", Root());
        // The object stays inactive until both text lists are filled, so the component does not
        // wake with an empty reel.
        g->SetActive(false);
        reel = g->AddComponent<JumpingNumberTextComponent>();
        for (int i = 0; i < kColumns; ++i) {
            GameObject* column = UI::CreateUIObject("Column" + std::to_string(i), g);
            // Each higher index sits 60 further left, which puts the units at the right end.
            RT(column)->SetAnchoredPosition({-60.0f * float(i), 0});
            Text* shown = UI::CreateText("N", column, "", 48, {60, 80});
            Text* incoming = UI::CreateText("U", column, "", 48, {60, 80});
            shown->gameObject()->SetActive(false);
            incoming->gameObject()->SetActive(false);
            reel->_numbers.emplace_back(shown);
            reel->_unactiveNumbers.emplace_back(incoming);
        }
        g->SetActive(true);
        auto* hub = FrameWork::DelegateMgr::Instance();
        completions = 0;
        // The callback captures this fixture while the hub is a singleton, so the token is kept
        // for TearDown. Left subscribed, it would write into a destroyed fixture on a later raise.
        token = hub->showGoldMultipleAnim.Add([this] { ++completions; });
    }
    void TearDown() override {
        FrameWork::DelegateMgr::Instance()->showGoldMultipleAnim.Remove(token);
        // An empty value drops the forced mode, so one test's developer setting does not carry
        // over to the next.
        FrameWork::DevMode::SetForTests(std::nullopt);
    }
    // The digits shown, highest column first.
    std::string Shown() const {
        std::string s;
        // Hidden columns are read as well, which is why 19 comes out as "00019" although the upper
        // columns are inactive.
        for (int i = kColumns - 1; i >= 0; --i) s += reel->_numbers[std::size_t(i)]->text();
        return s;
    }
    void Raise(int gold) { FrameWork::DelegateMgr::Instance()->numberGunDongAnim.Invoke(gold); }

    JumpingNumberTextComponent* reel = nullptr;
    int completions = 0;
    FrameWork::DelegateToken token;
};

TEST_F(RollingNumber, RollsUpToTheGoldStepByStepOnTheGameClock) {
    ASSERT_TRUE(FrameWork::DelegateMgr::Instance()->numberGunDongAnim);
    Raise(357);
    // The start 7 shows at once and the first step (+12) runs inside the raise.
    EXPECT_EQ(reel->_speed, 12);
    EXPECT_EQ(reel->_curNumber, 19);
    EXPECT_EQ(Shown(), "00019");
    EXPECT_TRUE(reel->_numbers[2]->gameObject()->activeSelf());
    EXPECT_FALSE(reel->_numbers[3]->gameObject()->activeSelf());  // above the gold's digits

    std::vector<int> seen{reel->_curNumber};
    double start = Time::time();
    double end = 0;
    // The limit of 3 s keeps a roll that does not end from hanging the run. A step lasts several
    // frames, so only changes of the number are recorded.
    while (reel->_isJumping && Time::time() - start < 3) {
        Frames(1);
        if (seen.back() != reel->_curNumber) seen.push_back(reel->_curNumber);
        if (!reel->_isJumping) end = Time::time() - start;
    }
    // From 19, another 28 steps of 12 give 19 + 336 = 355. A further full step would be 367, so
    // the last one is cut to 357, making 30 values. The 29 intervals between them take 1.45 s, or
    // 0.05 s each.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen[1], 31);
    EXPECT_EQ(seen[28], 355);
    EXPECT_EQ(seen.back(), 357);
    EXPECT_NEAR(end, 1.45, 0.02);
    EXPECT_EQ(completions, 1);
    Frames(10);  // the last slides land
    EXPECT_EQ(Shown(), "00357");
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(RT(reel->_numbers[std::size_t(i)].get())->anchoredPosition().y, 0);
}

TEST_F(RollingNumber, StepSizesAndEndsFollowTheGold) {
    struct Case { int gold; int speed; int steps; };
    for (Case c : {Case{100, 4, 25}, Case{20, 1, 20}, Case{5, -1, 1}}) {
        completions = 0;
        int steps = 0, last = -1;
        Raise(c.gold);
        EXPECT_EQ(reel->_speed, c.speed) << c.gold;
        while (true) {
            // The number is looked at before the flag, so the final value is counted too. As last
            // starts at -1, the step made inside Raise counts as the first, and gold 5 finishes
            // with that one.
            if (reel->_curNumber != last) { ++steps; last = reel->_curNumber; }
            if (!reel->_isJumping) break;
            Frames(1);
        }
        EXPECT_EQ(steps, c.steps) << c.gold;
        EXPECT_EQ(reel->_curNumber, c.gold);
        EXPECT_EQ(completions, 1) << c.gold;
        // Lets the last slides finish before the next amount is raised on the same reel.
        Frames(5);
    }
}

TEST_F(RollingNumber, OnlyChangedColumnsSlideAndNoDigitIsLeftHalfway) {
    reel->Change(10, 11);  // step +1: only the units change
    // Two tweens belong to the one changed column: one for the leaving digit, one for the coming
    // digit. The tens stay 1 and get none.
    EXPECT_EQ(reel->_tweener.size(), 2u);
    RectTransform* tens = RT(reel->_numbers[1].get());
    EXPECT_FLOAT_EQ(tens->anchoredPosition().y, 0);
    reel->Change(18, 24);
    Frames(1);  // slides are under way ...
    // The handles are copied so that they can still be asked after the next step has put its own
    // slides into _tweener.
    std::vector<TweenHandle> earlier = reel->_tweener;
    ASSERT_FALSE(earlier.empty());
    ASSERT_TRUE(earlier[0].IsPlaying());
    reel->SetNumber(31, true);  // ... and the next step completes them first
    for (auto& t : earlier) EXPECT_FALSE(t.IsPlaying());
    // The tens go 2 -> 3 from whole positions: the leaving digit at rest, the coming one a
    // full height above.
    EXPECT_EQ(reel->_numbers[1]->text(), "3");
    // The two lists swap roles when a slide starts: _numbers already holds the coming 3, still 80
    // above, and _unactiveNumbers the leaving 2 at rest.
    EXPECT_FLOAT_EQ(RT(reel->_numbers[1].get())->anchoredPosition().y, 80);
    EXPECT_FLOAT_EQ(RT(reel->_unactiveNumbers[1].get())->anchoredPosition().y, 0);
}

TEST_F(RollingNumber, NoGoldShowsZerosAndNoCompletion) {
    Raise(0);
    EXPECT_EQ(Shown(), "00000");
    for (int i = 0; i < kColumns; ++i) EXPECT_TRUE(reel->_unactiveNumbers[std::size_t(i)]->gameObject()->activeSelf());
    EXPECT_FALSE(reel->_isJumping);
    Raise(-40);
    Frames(30);
    // Nothing resets the counter within this test, so it covers the raise of 0 as well as the
    // negative one.
    EXPECT_EQ(completions, 0);
}

TEST_F(RollingNumber, HidingStopsTheRollAndHandsTheEventOn) {
    Raise(900);
    reel->gameObject()->SetActive(false);
    // The delegate tests false once it has no subscriber, so hiding must unsubscribe at once, with
    // no frame run.
    EXPECT_FALSE(FrameWork::DelegateMgr::Instance()->numberGunDongAnim);
    int shown = reel->_curNumber;
    Frames(30);
    EXPECT_EQ(reel->_curNumber, shown);
    EXPECT_EQ(completions, 0);
    reel->gameObject()->SetActive(true);
    // Showing the reel again starts clean: the interrupted roll to 900 is forgotten, not resumed.
    EXPECT_FALSE(reel->_isJumping);
    EXPECT_EQ(reel->_toNumber, 0);
}

TEST_F(RollingNumber, TheRandomRollKeyActsOnlyInDeveloperMode) {
    FrameWork::DevMode::SetForTests(false);
    Input::InjectKeyPress("v");
    Frames(1);
    EXPECT_FALSE(reel->_isJumping);
    FrameWork::DevMode::SetForTests(true);
    Input::InjectKeyPress("v");
    Frames(1);
    EXPECT_TRUE(reel->_isJumping);
    // The target is random, so only its range is checked: from 1 up to, but not including, the
    // limit.
    EXPECT_GE(reel->_toNumber, 1);
    EXPECT_LT(reel->_toNumber, JumpingNumberTextComponent::kDevRollLimit);
}

TEST(RollingNumberColumns, TheReelHoldsTheLargestMatchGold) {
    // The payout rule's examples: place 1 of 10 with 3 kills pays 160; the best a 10-car match
    // can pay is a first place with all nine others knocked out.
    EXPECT_EQ(JumpingNumberTextComponent::MaxMatchGold(10), (100 * 19) / 4 + 30);
    // With integer division 1900 / 4 is 475, and 475 + 30 = 505 needs three digits.
    EXPECT_EQ(JumpingNumberTextComponent::ColumnsFor(JumpingNumberTextComponent::MaxMatchGold(10)), 3);
    EXPECT_EQ(JumpingNumberTextComponent::ColumnsFor(JumpingNumberTextComponent::kDevRollLimit - 1), 5);
    // The smallest number with six digits is 100000, so anything below it fits the five columns.
    EXPECT_LT(JumpingNumberTextComponent::MaxMatchGold(141), 100000);  // five columns up to 141 cars
}
