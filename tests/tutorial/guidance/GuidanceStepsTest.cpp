// The guidance level's bubbles, steps and car on the game clock: what a tap does while a bubble
// types, the countdown held by a pausing bubble, falls that restart a step, and the cases where
// a fall or a late bubble must not leave the player stuck.
#include <algorithm>
#include <vector>

#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "tutorial/guidance/GuidanceFixture.h"
#include "tutorial/guidance/AttackEnemyGuidance.h"
#include "tutorial/guidance/EatFoodGuidance.h"
#include "tutorial/guidance/LeaveDangerGuidance.h"
#include "tutorial/guidance/UseSkillGuidance.h"

using engine::GameObject;
using engine::Vector3;

class GuidanceStepsTest : public GuidanceTest {};

TEST_F(GuidanceStepsTest, ATapWhileABubbleTypesDoesNothingAndTheTapAfterItRunsItsAction) {
    Enter();
    // The welcome bubble opens after 1 s and types for 0.8 s; the car and the joystick wait.
    ASSERT_TRUE(WaitFor([] { return !M()->isShowString.empty() && !BubbleText().empty(); }, 3));
    // isShowString still holds text here, so this tap lands in the middle of the typing and has to
    // be ignored.
    TapScreen();
    EXPECT_TRUE(M()->IsShowDialog()) << "the tap while typing closed the bubble";
    ASSERT_TRUE(WaitFor([] { return M()->isShowString.empty(); }, 2));
    std::string welcome = BubbleText();
    EXPECT_EQ(welcome, AccountData::GetUIWordWithTag("other8"));

    // While it is open, a drag on the joystick neither shows the pad nor moves the car.
    Vector3 at = At(CarObject());
    auto* pad = Find("Dialog/DialogRoot/NormalUI/JoyBG/JoyStick/BackGround");
    Press({375, 300});
    Frames(1);
    // The y coordinate flips between 380 and 381, so the finger moves on every frame and the
    // joystick gets a fresh drag each time, not one lone event.
    for (int i = 0; i < 60; ++i) {
        MoveTo({375.0f, 300.0f + float(i % 2) + 80});
        Frames(1);
        ASSERT_FALSE(pad->activeSelf()) << "frame " << i;
    }
    Release({375, 380});
    Frames(1);
    // Compared exactly, with no tolerance: even a tiny drift would mean that the drag had reached
    // the car.
    EXPECT_EQ(At(CarObject()), at);
    EXPECT_EQ(Car()->playerCarCurSpeed, 0);

    // The same tap as before, now with the typing over: it closes the welcome bubble, and its
    // action brings up the second one. Tapping that away starts the first step.
    TapScreen();
    ASSERT_TRUE(WaitFor([] { return M()->isShowString.empty() && !BubbleText().empty(); }, 3));
    EXPECT_EQ(BubbleText(), AccountData::GetUIWordWithTag("other9"));
    ASSERT_TRUE(TapAway());
    EXPECT_EQ(Step(), "AttackEnemy");
}

TEST_F(GuidanceStepsTest, APassingBubbleAskedWhileAPausingOneTypesWaitsForItsTap) {
    UntilFirstStep();
    bool ran = false;
    M()->ShowDialogText("Pausing", 3, 0);
    // Ten frames leave the pausing bubble partly typed, so the next call arrives in the middle of
    // its typing.
    Frames(10);
    M()->ShowDialogTextNotPause("Passing", 0.5f, 0, [&] { ran = true; });
    // The pausing bubble still types to its end and can be tapped away.
    ASSERT_TRUE(WaitFor([] { return M()->isShowString.empty(); }, 2)) << "the pausing bubble never finished typing";
    EXPECT_EQ(BubbleText(), "Pausing");
    // The passing bubble may take the screen only after this tap. Its text and then its action are
    // both awaited, since either could be lost while it waits its turn.
    TapScreen();
    EXPECT_FALSE(M()->IsShowDialog());
    EXPECT_TRUE(WaitFor([] { return BubbleText() == "Passing"; }, 2));
    EXPECT_TRUE(WaitFor([&] { return ran; }, 3)) << "the passing bubble's action was lost";
}

TEST_F(GuidanceStepsTest, APausingBubbleHoldsTheCountdownAtFiveWhileTheIslandSinksOnItsOwnClock) {
    Reach(GuidenceState::LeaveDanger);
    auto& step = *M()->LeaveDanger;
    ASSERT_TRUE(WaitFor([&] { return step.isStartTimer; }, 3));
    auto* timeTxt = Find("Dialog/DialogRoot/NormalUI/TimeBg/gameMsg_01/timeTxt")->GetComponent<engine::Text>();
    // Two whole seconds off a countdown of five leave 3; the extra 0.05 s puts the check just past
    // the tick.
    Seconds(2.05);
    EXPECT_EQ(timeTxt->text(), "3");
    // On the second island, clear of the first one going down.
    Teleport(CarObject(), {7, 0.05f, 6});
    M()->ShowDialogText("干得漂亮，让我们再接再厉吧！", 3, 0);
    Seconds(4);
    // The text read 3 before the bubble opened, so a 5 here shows that the countdown was set back
    // to its start as well as stopped. Four seconds of waiting would otherwise have run it out.
    EXPECT_EQ(step.clockTime, 5);
    EXPECT_EQ(timeTxt->text(), "5") << "held while the bubble is open";
    EXPECT_TRUE(Shown(Find("Dialog/DialogRoot/NormalUI/TimeBg")));
    // Five seconds after the rise the island goes down over three, held countdown or not.
    Seconds(2.5);
    // 2.05 + 4 + 2.5 = 8.55 s have passed since the countdown started, beyond the 5 + 3 = 8 s at
    // which the island is fully down.
    EXPECT_LT(At(M()->Racetrack0.get()).y, -10);
    ASSERT_TRUE(TapAway());
    // The countdown starts over from five at the tap, so it needs the full five seconds and a
    // small margin.
    Seconds(5.1);
    EXPECT_FALSE(step.isStartTimer) << "once tapped away the countdown runs out";
}

// One step to fall in: the state to reach, the name Step() reports for it, and the scene object at
// whose position the car must come back.
struct FallCase {
    GuidenceState state;
    const char* name;
    const char* born;
};

// gtest finds this by argument lookup and prints the step's name in its messages; without it a
// failing case would be shown as raw bytes.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class GuidanceFallTest : public GuidanceTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GuidanceFallTest, AFallRestartsTheStepTwoSecondsLaterWithItsNextLineAndTheCarAtItsPoint) {
    const FallCase& c = GetParam();
    Reach(c.state);
    ASSERT_EQ(Step(), c.name);
    // The step and its lines are held by pointer and reference across the restart, so the check at
    // the end relies on the restart keeping the same step object.
    IGuidanceStep* step = GuidenceStateControl::Instance()->mState;
    auto& lines = step->dialogArray;
    std::string first = NextLine(lines, 6);
    ASSERT_FALSE(first.empty()) << State();
    // find gives the end of the list for a line that isn't in it, which makes i equal to
    // lines.size(); the assertion stops the test before such an index is used.
    size_t i = size_t(std::find(lines.begin(), lines.end(), first) - lines.begin());
    ASSERT_LT(i, lines.size());

    // A speed other than zero, so that the zero expected after the restart proves a reset and not
    // merely a car that never moved.
    Car()->playerCarCurSpeed = 6;
    Drop(CarObject());
    ASSERT_TRUE(WaitFor([this] { return !Shown(CarObject()); }, 1));
    EXPECT_TRUE(BubbleText().empty()) << "every bubble closes at the fall";
    // With the wait below, this brackets the restart: the car is still gone 1.8 s after the fall
    // and has to be back within another 0.5 s.
    Seconds(1.8);
    EXPECT_FALSE(Shown(CarObject())) << "the restart waits two seconds";
    ASSERT_TRUE(WaitFor([this] { return Shown(CarObject()); }, 0.5));
    EXPECT_EQ(Step(), c.name);
    Vector3 born = At(Find(c.born));
    EXPECT_NEAR((At(CarObject()) - born).magnitude(), 0, 0.2f) << State();
    EXPECT_EQ(Car()->playerCarCurSpeed, 0);
    // The lines are taken in turn and wrap round: with three lines, a fall during the last one (i
    // = 2) leads to (2 + 1) % 3 = 0, the first.
    EXPECT_EQ(NextLine(lines, 6), lines[(i + 1) % lines.size()]);
}

// The first two steps bring the car back at BornPos_1, the other two at BornPos_2. The name also
// becomes the test's suffix, so it must be unique and made of characters gtest allows in a test
// name.
INSTANTIATE_TEST_SUITE_P(EverySteps, GuidanceFallTest,
                         ::testing::Values(FallCase{GuidenceState::AttackEnemy, "AttackEnemy", "BornPos_1"},
                                           FallCase{GuidenceState::LeaveDanger, "LeaveDanger", "BornPos_1"},
                                           FallCase{GuidenceState::EatFood, "EatFood", "BornPos_2"},
                                           FallCase{GuidenceState::UseSkill, "UserSkill", "BornPos_2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidanceStepsTest, APassedStepKeepsTheCarWhereItIsUnlessItIsDownInTheWater) {
    Reach(GuidenceState::EatFood);
    // EatFood is reached by way of the trigger, so the car has to be found there still and not at
    // the step's own starting point.
    EXPECT_NEAR((At(CarObject()) - kTrigger).magnitude(), 0, 0.3f) << "moved after a passed step";
    EXPECT_FALSE(M()->IsPassStep());

    // The car falls, and the enemy after it, before the restart: the car still comes back.
    CarCanCollide();
    Drop(CarObject());
    ASSERT_TRUE(WaitFor([this] { return !Shown(CarObject()); }, 1));
    Frames(30);
    // The step is passed while the car is hidden and its restart still pending. Keeping the car in
    // place, as after other passed steps, would leave it in the water.
    Drop(M()->EnemyGO_2.get());
    ASSERT_TRUE(WaitFor([] { return !Shown(M()->EnemyGO_2.get()); }, 1));
    Seconds(2.5);
    EXPECT_TRUE(Shown(CarObject())) << State();
    EXPECT_EQ(Step(), "EatFood");
}

TEST_F(GuidanceStepsTest, TheSecondIslandsTriggerWorksAgainAfterAFallBeforeItsBubbleIsTappedAway) {
    Reach(GuidenceState::LeaveDanger);
    ASSERT_TRUE(WaitFor([] { return M()->LeaveDanger->isStartTimer; }, 3));
    // Puts the car on the trigger and tells whether a pausing bubble opened within a second. It
    // runs once before the fall and once after, so both entries are judged alike.
    auto enter = [this] {
        Teleport(CarObject(), kTrigger);
        return WaitFor([] { return M()->IsShowDialog(); }, 1);
    };
    ASSERT_TRUE(enter());
    // The bubble is open but not tapped away, so the step isn't passed yet and the fall has to
    // restart LeaveDanger, trigger included.
    Drop(CarObject());
    ASSERT_TRUE(WaitFor([this] { return !Shown(CarObject()); }, 1));
    EXPECT_FALSE(M()->IsShowDialog());
    ASSERT_TRUE(WaitFor([this] { return Shown(CarObject()); }, 3)) << "the step did not restart";
    ASSERT_TRUE(WaitFor([] { return M()->LeaveDanger->isStartTimer; }, 3)) << "the second island did not rise again";
    ASSERT_TRUE(enter()) << "the way onto the second island stayed shut";
    ASSERT_TRUE(TapAway());
    EXPECT_EQ(Step(), "EatFood");
}

TEST_F(GuidanceStepsTest, EatFoodRestartedAfterTheUnlockLeavesTheStrongCarPushableAndTheCarAtGradeThree) {
    Reach(GuidenceState::EatFood);
    GameObject* enemy = M()->EnemyGO_2.get();
    EXPECT_TRUE(Kinematic(enemy)) << "locked until the car is big enough";
    Drop(CarObject());
    // The restart comes two seconds after the fall; 0.2 s more lets it finish before the state is
    // read.
    Seconds(2.2);
    EXPECT_TRUE(Kinematic(enemy)) << "a restart before the unlock keeps it locked";
    EXPECT_EQ(Car()->grade, 1) << "the first enemy's star only";

    CarCanCollide();
    EXPECT_FALSE(Kinematic(enemy));
    EXPECT_FLOAT_EQ(Car()->PlayerCarForce, 1.2f);
    // The same fall as above, now after the unlock: the restart has to keep the enemy free and the
    // car at grade 3.
    Drop(CarObject());
    Seconds(2.2);
    ASSERT_TRUE(Shown(CarObject()));
    EXPECT_FALSE(Kinematic(enemy));
    EXPECT_EQ(Car()->grade, 3);
    // Size and stars are checked beside the grade, because a restart that kept the number alone
    // would still show a small car.
    EXPECT_NEAR(CarObject()->transform()->localScale().x, 1.6f, 1e-4);
    EXPECT_EQ(Find("GameCar_0/StarGroup/Group")->transform()->childCount(), 3);
}

TEST_F(GuidanceStepsTest, RammingTheStrongCarUnlocksItOnlyFromGradeThree) {
    struct Case { int grade; bool unlocked; };
    // Grades 2 and 3 are the two sides of the limit. Each pass reaches the step afresh and leaves
    // at its end, so an unlock can't carry over.
    for (Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.grade);
        Reach(GuidenceState::EatFood);
        GameObject* enemy = M()->EnemyGO_2.get();
        // The ram waits until the enemy has grown to nearly 1.5; the limit of 1.49 allows for
        // rounding at the end of the growth.
        ASSERT_TRUE(WaitFor([enemy] { return enemy->transform()->localScale().x > 1.49f; }, 1));
        Car()->SetPlayerGrade(c.grade);
        // Either kind of bubble ends the drive: IsShowDialog reports a pausing one, and the text
        // also catches a passing one.
        ASSERT_TRUE(DriveToward([enemy] { return At(enemy); }, [] { return M()->IsShowDialog() || !BubbleText().empty(); }, 4)) << State();
        Frames(30);
        EXPECT_EQ(!Kinematic(enemy), c.unlocked);
        if (!c.unlocked) {
            EXPECT_TRUE(WaitFor([] { return BubbleText() == AccountData::GetUIWordWithTag("other24"); }, 2)) << State();
        }
        Leave();
    }
}

TEST_F(GuidanceStepsTest, TheMissileBoxGivesOneMissileAndFiringItBringsANewBoxThreeSecondsLater) {
    Reach(GuidenceState::UseSkill);
    auto& step = *M()->UseSkill;
    ASSERT_TRUE(WaitFor([&] { return step.SkillGo && Shown(step.SkillGo.get()); }, 3));
    // A reference of its own to this box, as step.SkillGo is later looked at for the new one.
    engine::Ref<GameObject> box = step.SkillGo;
    ASSERT_TRUE(DriveToward([&] { return At(box.get()); }, [] { return AccountData::killIsProp; }, 6, true)) << State();
    EXPECT_EQ(Car()->curKillIndex, PropKind::Missile);
    // rfind from position 0 asks whether the text begins with the line, so anything the bubble
    // adds after it doesn't matter.
    EXPECT_TRUE(WaitFor([] { return BubbleText().rfind(AccountData::GetUIWordWithTag("other22"), 0) == 0; }, 1.5)) << BubbleText();

    // A second box while the missile is held is used up for nothing.
    GameObject* second = engine::Instantiate(engine::LoadTemplate("Prefabs/UIPrefabs/Guidence/DaoDanProp"), nullptr);
    engine::Ref<GameObject> secondRef(second);
    // Placed 2.5 units ahead so that the car runs straight into it. The stick stays held from the
    // last drive, because letting go would fire the missile.
    second->transform()->SetPosition(At(CarObject()) + CarObject()->transform()->forward() * 2.5f);
    ASSERT_TRUE(DriveToward([&] { return At(secondRef.get()); }, [&] { return !secondRef; }, 3, true));
    EXPECT_TRUE(AccountData::killIsProp);

    // Fired to the side, away from the car on the third island.
    DriveToward([this] { return At(CarObject()) + Vector3{-10, 0, 0}; }, [] { return false; }, 0.05, true);
    LetGo();
    EXPECT_FALSE(AccountData::killIsProp) << "the release fired it";
    EXPECT_TRUE(step.isCreate);
    // No box after 2.9 s and one within the next 0.3 s puts its arrival between 2.9 and 3.2 s
    // after the shot.
    Seconds(2.9);
    EXPECT_FALSE(step.SkillGo && Shown(step.SkillGo.get()));
    EXPECT_TRUE(WaitFor([&] { return step.SkillGo && Shown(step.SkillGo.get()); }, 0.3)) << "no new box three seconds on";
}

TEST_F(GuidanceStepsTest, TheLevelStoresItsFlagBeforeTheLobbyLoads) {
    Reach(GuidenceState::UseSkill);
    GameObject* enemy = M()->EnemyGO_3.get();
    ASSERT_TRUE(WaitFor([enemy] { return Shown(enemy); }, 3));
    // Dropping the enemy directly ends the level without a missile, so only the ending is tested
    // here.
    Drop(enemy);
    ASSERT_TRUE(WaitFor([] { return engine::PlayerPrefs::GetInt("IsPlayGuidence", 0) == 1; }, 3));
    // The wait above ends as soon as the flag reads 1, so this catches the moment between storing
    // it and changing the scene.
    EXPECT_EQ(Scene(), "GuidanceLevel") << "stored before the lobby's scene";
    EXPECT_FALSE(GameData::Instance()->IsStart);
    EXPECT_TRUE(WaitFor([] { return Scene() == "GameMain"; }, 2));
}
