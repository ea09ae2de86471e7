// The player level's badge over the result screen, on the game clock: its parts by the level's
// tier and step, the payout step raised once when its wait ends, and the star that drops in.
#include "EndPanelFixture.h"

#include <cmath>

#include "battle/result/EndPanelAnimation.h"
#include "battle/result/XinXinFlyAnim.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::GameObject;

// Drives the whole result screen through the base fixture and reads the badge's part lists
// directly. The helpers look at each part's own active flag, so a part counts as shown even if a
// parent is hidden, and an empty entry counts as hidden.
class EndPanelAnimationTest : public EndPanelTestBase {
protected:
    EndPanelAnimation* Anim() { return Badge() ? Badge()->GetComponent<EndPanelAnimation>() : nullptr; }
    static int Shown(const std::vector<engine::Ref<GameObject>>& list) {
        int n = 0;
        for (auto& g : list) n += g && g->activeSelf();
        return n;
    }
    // Gives the lowest shown index, or -1 when none is shown. On its own it can't tell one shown
    // part from several, so the star checks pair it with Shown.
    static int FirstShown(const std::vector<engine::Ref<GameObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) return int(i);
        return -1;
    }
};

TEST_F(EndPanelAnimationTest, TheBadgeShowsTheLevelsTierAndStepThenRaisesThePayoutStepOnce) {
    struct Row {
        int level;
        int tier;
        int resting, flying;  // resting stars shown, the entry of the star that drops (-1 none)
        bool gem, wings;
        double ends;  // seconds from the opening to the payout step
    };
    // Level 5 expects tier 1 with four stars resting, the fifth (entry 4) dropping, and both gem
    // and wings. Level 12 expects tier 3 with no stars at all and the shorter wait of 1.7 s.
    const Row rows[] = {
        {1, 1, 0, 0, false, false, 2.5},  {4, 1, 3, 3, true, false, 2.5}, {5, 1, 4, 4, true, true, 2.5},
        {9, 2, 2, 2, true, false, 2.5},   {12, 3, 0, -1, false, false, 1.7},  // a new tier: the badge changes
        {13, 3, 0, 0, false, false, 2.5}, {31, 7, 0, 0, false, false, 2.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        engine::PlayerPrefs::SetInt("Level", r.level);
        // Taken before the screen opens, so the later wait is measured from the opening and
        // doesn't add up the frames spent in between.
        double opened = engine::Time::time();
        OpenScreen(10, 1, 3);
        int raised = 0;  // counted after the screen's own handler, which only joins an empty event
        auto token = FrameWork::DelegateMgr::Instance()->endPanelAnim.Add([&raised] { ++raised; });
        EndPanelAnimation* a = Anim();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(Badge()->activeSelf());
        EXPECT_TRUE(a->WinAnimBG->activeSelf());
        EXPECT_EQ(Text(Panel()->paiMingShowTxt), "") << "no payout before the badge ends";

        Seconds(1.05);  // the badge has settled
        // Tiers count from 1 and the lists from 0: level 31, tier 7, uses entry 6.
        EXPECT_EQ(a->dW_Icon->sprite, a->allDwImages[size_t(r.tier - 1)]);
        EXPECT_EQ(a->xxRibbon->sprite, a->allRibbon[size_t(r.tier - 1)]);
        EXPECT_EQ(Shown(a->allXingXing), r.resting);
        EXPECT_EQ(FirstShown(a->allXingXing), r.resting ? 0 : -1) << "the first stars of the step rest";
        EXPECT_EQ(FirstShown(a->allXingXingFly), r.flying);
        // FirstShown stops at the first hit, so this rules out a second dropping star.
        EXPECT_LE(Shown(a->allXingXingFly), 1);
        EXPECT_EQ(Shown(a->allBaoShi), r.gem ? 1 : 0);
        EXPECT_EQ(FirstShown(a->allBaoShi), r.gem ? r.tier - 1 : -1);
        EXPECT_EQ(FirstShown(a->allChiBang), r.wings ? r.tier - 1 : -1);
        EXPECT_FALSE(a->king->activeSelf());

        // Waits until 0.1 s before the expected end, and the next wait goes 0.1 s past it. For a
        // 2.5 s badge the checks fall at about 2.4 s and 2.6 s, which pins the end from both
        // sides.
        Seconds(opened + r.ends - 0.1 - engine::Time::time());
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(Badge()->activeSelf());
        Seconds(0.2);
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(Badge()->activeSelf());
        EXPECT_FALSE(a->WinAnimBG->activeSelf());
        EXPECT_EQ(Text(Panel()->paiMingShowTxt), "Ranked 1st") << "the payout step follows";
        // Long enough for a repeated raise to show up in the count, and for the collect button to
        // be revealed.
        Seconds(3.5);
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(Panel()->restartBtn->gameObject()->activeSelf()) << "and its reveal";
        // The handler holds a reference to this pass's counter, so it must be removed before the
        // pass ends; a later raise would otherwise write to a dead variable.
        FrameWork::DelegateMgr::Instance()->endPanelAnim.Remove(token);
        Mgr().CloseUI("EndPanel");
        Frames(1);
    }
}

TEST_F(EndPanelAnimationTest, TheDroppingStarLandsOnItsSlotAndTheLightTurns) {
    // Level 3 rests two stars and drops the third, hence entry 2 below.
    engine::PlayerPrefs::SetInt("Level", 3);
    OpenScreen(10, 1, 3);
    EndPanelAnimation* a = Anim();
    float light0 = a->lightBg->transform()->localEulerAngles().z;
    Seconds(1.05);
    GameObject* star = a->allXingXingFly[2].get();
    ASSERT_TRUE(star->activeSelf());
    auto* drop = star->GetComponent<XinXinFlyAnim>();
    EXPECT_GT(star->transform()->localPosition().y, drop->targetPoint->transform()->localPosition().y + 100) << "it starts high";
    // About 2.05 s after the opening: the one-second drop is over, but the badge, which ends at
    // 2.5 s, is still up.
    Seconds(1.0);
    EXPECT_NEAR(star->transform()->localPosition().y, drop->targetPoint->transform()->localPosition().y, 0.01f);
    EXPECT_NEAR(star->transform()->localScale().x, 1, 1e-4f);
    float turned = a->lightBg->transform()->localEulerAngles().z - light0;
    // Angles wrap at 360, so the difference may be negative. Starting at 200 and ending at 45
    // gives -155, and adding 360 before the remainder gives the expected 205.
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), std::fmod(100.0f * 2.05f, 360.0f), 3.0f) << "100 degrees a second";
    PlayBadge();
    EXPECT_NEAR(star->transform()->localPosition().y, drop->fromPoint->transform()->localPosition().y, 0.01f)
        << "hidden, it is back at its start";
}

TEST_F(EndPanelAnimationTest, ClosedWhileTheBadgePlaysTheNextOpeningStartsItAgainAndPaysOnce) {
    OpenScreen(10, 1, 3);
    Seconds(1.0);
    Mgr().CloseUI("EndPanel");
    // Longer than the 1.5 s the first badge had left, so a wait that kept running while hidden
    // would have raised the payout step by now.
    Seconds(3.0);
    EXPECT_EQ(Text(Panel()->paiMingShowTxt), "") << "a hidden badge raises nothing";
    // Read before the second opening, so the final difference covers whatever that opening and the
    // tap add.
    int gold0 = AccountData::gold;
    OpenScreen(10, 2, 0);
    // A badge that resumed where it was closed would have ended after 1.5 s; still showing at 2.4
    // s means it started over.
    Seconds(2.4);
    EXPECT_TRUE(Badge()->activeSelf()) << "the badge plays its whole time again";
    Seconds(0.2);
    EXPECT_EQ(Text(Panel()->paiMingShowTxt), "Ranked 2nd");
    // The button is tapped only after its reveal has had time to finish.
    Seconds(3.3);
    Tap(Panel()->restartBtn->gameObject());
    Seconds(1);
    EXPECT_EQ(AccountData::gold, gold0 + 52);
}

// The star drop on its own: from three times its size it falls onto the target's line with an
// accelerating fall while shrinking and making one full turn, in a second.
class XinXinFlyAnimTest : public WorldTest {};

TEST_F(XinXinFlyAnimTest, DropsOntoItsTargetInASecondWithOneTurnAndStartsOverWhenShownAgain) {
    GameObject* parent = GameObject::Create("Slot");
    GameObject* from = GameObject::Create("fromPoint", parent);
    from->transform()->SetLocalPosition({0, 300, 0});
    GameObject* target = GameObject::Create("targetPoint", parent);
    GameObject* star = GameObject::Create("Star", parent);
    // Hidden before the component is added, so the first showing comes only after both points and
    // the angle are set.
    star->SetActive(false);
    star->transform()->SetLocalPosition({0, 300, 0});
    auto* drop = star->AddComponent<XinXinFlyAnim>();
    drop->fromPoint = from;
    drop->targetPoint = target;
    drop->rotateZ = 20;
    // The second pass expects the same values, so nothing may carry over from the first drop.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        star->SetActive(true);
        engine::Transform* t = star->transform();
        // No frame has run since the star was shown, so its starting size and angle must be set by
        // the showing itself.
        EXPECT_FLOAT_EQ(t->localScale().x, 3);
        EXPECT_NEAR(t->localEulerAngles().z, 20, 0.01f);
        Seconds(0.5);
        // The fall follows the square of time: at 0.5 s it has covered 0.25 of 300, leaving 225.
        // Size and turn are already three quarters done: 3 - 2 * 0.75 = 1.5, and 20 + 360 * 0.75 =
        // 290.
        EXPECT_NEAR(t->localPosition().y, 225, 6) << "a quarter of the fall at half time";
        EXPECT_NEAR(t->localScale().x, 1.5f, 0.05f);
        EXPECT_NEAR(t->localEulerAngles().z, 290, 3) << "three quarters of the turn";
        Seconds(0.55);
        EXPECT_FLOAT_EQ(t->localPosition().y, 0);
        EXPECT_FLOAT_EQ(t->localScale().x, 1);
        EXPECT_NEAR(t->localEulerAngles().z, 20, 0.01f) << "at rest on its angle";
        star->SetActive(false);
        // Checked without a frame in between, so hiding must put the star back at once.
        EXPECT_FLOAT_EQ(t->localPosition().y, 300) << "hidden, back at the start";
    }
}
