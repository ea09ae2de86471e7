// The lesson's script on the game clock: the start, the lines that gate it, and the cases where a
// line is cut off before its completion runs, which must never leave the player stuck.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "tutorial/TutorialFixture.h"

namespace {

bool Shown(const char* path) {
    auto* g = engine::GameObject::Find(path);
    return g && g->activeInHierarchy();
}

float Height(const char* path) {
    auto* g = engine::GameObject::Find(path);
    return g ? g->transform()->position().y : -99;
}

}  // namespace

TEST_F(TutorialTest, StartsFromItsFirstLineEachTimeItsSceneIsEntered) {
    // What a previous visit in the same run left behind.
    Data::curProcessIndex = 1;
    Data::yinDaoIsOver = true;
    Data::yinDaoIsStart = true;
    Enter();
    EXPECT_EQ(Data::curProcessIndex, 0);
    EXPECT_FALSE(Data::yinDaoIsStart) << "the joystick waits for guidance_05";
    ASSERT_TRUE(WaitForLine("guidance_05", 10));
    EXPECT_EQ(MyGuidancePanel::typedLines, (std::vector<std::string>{"guidance_04", "guidance_05"}));
    EXPECT_TRUE(Data::yinDaoIsStart);
    EXPECT_FALSE(Control()->enabled()) << "a press alone does not start the car";
}

TEST_F(TutorialTest, TypingCountsCodePointsAndKeepsColourMarkupWhole) {
    Enter();
    ASSERT_TRUE(WaitForLine("guidance_05", 10));
    Data::curProcessIndex = 1;  // every line is typed
    auto* text = Find("Dialog/DialogRoot/NormalUI/MyGuidancePanel/Dialogue/dialogueTipTxt")->GetComponent<engine::Text>();
    // 10 visible code points at 20 a second: half a second; the tags are neither cut nor counted.
    Hub()->myGuidance_UpdateDialogueTipTxt.Invoke("<color=#FF0000>星星</color>让车变大变强哟", 0);
    Seconds(0.26);
    EXPECT_EQ(text->text(), "<color=#FF0000>星星</color>让车变") << "five of ten after a quarter second";
    Seconds(0.26);
    EXPECT_EQ(text->text(), "<color=#FF0000>星星</color>让车变大变强哟");
    EXPECT_TRUE(Panel()->typingLine().empty());
}

TEST_F(TutorialTest, CompareLinesInTheLanguageCurrentAtEachLine) {
    Enter();
    Seconds(0.5);
    // The player switches to English before the second line: the lesson follows.
    AccountData::ChangeLanguage(1);
    ASSERT_TRUE(WaitFor([] { return Data::yinDaoIsStart; }, 20));
    EXPECT_EQ(MyGuidancePanel::typedLines, (std::vector<std::string>{"guidance_04", "guidance_05"}));
}

TEST_F(TutorialTest, AFallWhileTheDangerLineTypesStillRaisesTheSecondIsland) {
    UntilDriving();
    DropInWater(Car(0));
    ASSERT_TRUE(WaitForLine("guidance_06", 10));
    ASSERT_EQ(Panel()->typingLine(), Data::Line("guidance_07")) << "guidance_07 waits its second";
    // The player's car falls before guidance_07 has been typed: the line is cut off.
    DropInWater(Player());
    ASSERT_TRUE(WaitFor([this] { return !Player()->activeSelf(); }, 1));
    EXPECT_TRUE(Raised("guidance_16"));
    ASSERT_TRUE(WaitForLine("guidance_07", 6)) << "the danger line comes back once the box is free";
    EXPECT_TRUE(Shown("Map/Racetrack0/Mask"));
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/MyGuidancePanel/TimerManager"));
    EXPECT_TRUE(WaitFor([] { return Shown("Map/Racetrack1/IntoTrigger"); }, 2)) << "the way on opens";
    EXPECT_NEAR(Height("Map/Racetrack1"), 0, 1e-3);
    EXPECT_TRUE(WaitFor([this] { return Car(1)->activeSelf(); }, 1));
}

TEST_F(TutorialTest, TheFirstIslandSinksAndReturnsUntilTheSecondIslandIsReached) {
    UntilDriving();
    DropInWater(Car(0));
    ASSERT_TRUE(WaitForLine("guidance_07", 10));
    // Five countdown pictures a second apart, a second more, then the island goes down over 3 s.
    Seconds(4.8);
    EXPECT_GT(Height("Map/Racetrack0"), -0.01f);
    Seconds(1.2);
    EXPECT_LT(Height("Map/Racetrack0"), -0.5f);
    // The player's car goes down with it and comes back with the island.
    ASSERT_TRUE(WaitFor([] { return Height("Map/Racetrack0") > -0.01f; }, 4));
    Frames(2);
    EXPECT_TRUE(Player()->activeSelf());
    EXPECT_NEAR(Player()->transform()->position().z, -5, 0.5);
    EXPECT_TRUE(Shown("Dialog/DialogRoot/NormalUI/MyGuidancePanel/TimerManager")) << "the countdown starts again";

    // Into the second island's entry: stage 1, and the first island stays away.
    auto* trigger = Find("Map/Racetrack1/IntoTrigger");
    ASSERT_TRUE(trigger);
    Teleport(Player(), trigger->transform()->position() + engine::Vector3(0, -0.9f, 0));
    Frames(3);
    EXPECT_EQ(Data::curProcessIndex, 1);
    EXPECT_FALSE(Shown("Map/Racetrack0"));
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/MyGuidancePanel/TimerManager"));
    EXPECT_TRUE(Raised("guidance_08"));
    Seconds(9);
    EXPECT_FALSE(Shown("Map/Racetrack0")) << "the reset does nothing in stage 1";
}

class TutorialStageOneTest : public TutorialTest {
protected:
    // Stage 1 with the second car on its island, as after crossing the bridge.
    void UntilSecondIsland() {
        UntilDriving();
        Hub()->myGuidanceRacetrack1UpAnim.Invoke();
        ASSERT_TRUE(WaitFor([] { auto* t = Find("Map/Racetrack1/IntoTrigger"); return t && t->activeSelf(); }, 3));
        auto* trigger = Find("Map/Racetrack1/IntoTrigger");
        Teleport(Player(), trigger->transform()->position() + engine::Vector3(0, -0.9f, 0));
        ASSERT_TRUE(WaitFor([] { return Data::curProcessIndex == 1; }, 1));
        ASSERT_TRUE(WaitFor([this] { return Car(1)->activeSelf() && Car(1)->transform()->localScale().x > 0.99f; }, 2));
    }
};

TEST_F(TutorialStageOneTest, AFallWhileTheMissileLineTypesStillShowsThePickup) {
    UntilSecondIsland();
    DropInWater(Car(1));
    ASSERT_TRUE(WaitFor([] { return Typed("guidance_12"); }, 5));
    // The third island rises in 3 s and its car grows in 1 s; then guidance_13 comes again.
    ASSERT_TRUE(WaitFor([this] { return Height("Map/Racetrack2") > -0.01f && Car(2)->activeSelf() && Car(2)->transform()->localScale().x > 0.99f; }, 6));
    ASSERT_TRUE(WaitFor([] { return Panel()->typingLine() == Data::Line("guidance_13"); }, 1));
    bool shownBefore = Shown("MyGuidanceProp");
    DropInWater(Player());
    ASSERT_TRUE(WaitFor([this] { return !Player()->activeSelf(); }, 1));
    ASSERT_TRUE(WaitForLine("guidance_16", 3)) << "the fall's line is typed in stage 1";
    ASSERT_TRUE(WaitFor([] { return Shown("MyGuidanceProp"); }, 4)) << "shown before: " << shownBefore;
    EXPECT_TRUE(WaitForLine("guidance_14", 6));
}

TEST_F(TutorialStageOneTest, TheThirdCarEndsTheLessonAndLaterLinesAreIgnored) {
    UntilSecondIsland();
    DropInWater(Car(1));
    ASSERT_TRUE(WaitFor([this] { return Car(2)->activeSelf() && Car(2)->transform()->localScale().x > 0.99f; }, 7));
    DropInWater(Car(2));
    ASSERT_TRUE(WaitFor([] { return Data::yinDaoIsOver; }, 2));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::myGuidenceIsPlay, 0), 1);
    // The player falls too: its line is dropped and the last line still completes.
    DropInWater(Player());
    ASSERT_TRUE(WaitFor([this] { return !Player() || !Player()->activeSelf(); }, 1));
    ASSERT_TRUE(WaitForLine("guidance_15", 6));
    EXPECT_FALSE(Typed("guidance_16"));
    Frames(3);
    EXPECT_EQ(engine::World::Current().scenes().activeSceneName(), "GameMain");
    EXPECT_FALSE(Shown("Dialog/DialogRoot/NormalUI/MyGuidancePanel"));
}
