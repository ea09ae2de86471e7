// Pictures of the guidance level at three moments, for a look: build/shots/guidance_*.png.
#include <memory>

#include "support/OffscreenShot.h"

#include "data/profile/AccountData.h"
#include "tutorial/guidance/GuidanceFixture.h"
#include "tutorial/guidance/UseSkillGuidance.h"

class GuidanceShots : public GuidanceTest {
protected:
    // Built on the fixture's world and dropped in TearDown, which gtest runs before the fixture
    // and its members are destroyed.
    void SetUp() override { shot = std::make_unique<OffscreenShot>(world); }
    void TearDown() override { shot.reset(); }
    void Shot(const std::string& name) { EXPECT_TRUE(shot->Save(ShotDir() + "/guidance_" + name + ".png")); }
    std::unique_ptr<OffscreenShot> shot;
};

TEST_F(GuidanceShots, WelcomeCountdownAndMissile) {
    // Each language plays the level from entry to Leave three times, and the suffix keeps its
    // pictures apart from the other pass's.
    for (int lang : {1, 0}) {
        AccountData::ChangeLanguage(lang);
        const std::string suffix = lang == 0 ? "zh" : "en";
        Enter();
        // An empty isShowString with text in the bubble means the typing is over, so the picture
        // holds the whole line.
        ASSERT_TRUE(WaitFor([] { return M()->isShowString.empty() && !BubbleText().empty(); }, 3));
        Shot("1_welcome_" + suffix);
        Leave();

        Reach(GuidenceState::LeaveDanger);
        ASSERT_TRUE(WaitFor([] { return M()->LeaveDanger->isStartTimer; }, 3));
        Seconds(1.3);
        Shot("2_countdown_" + suffix);
        Leave();

        Reach(GuidenceState::UseSkill);
        auto& step = *M()->UseSkill;
        ASSERT_TRUE(WaitFor([&] { return step.SkillGo && Shown(step.SkillGo.get()); }, 3));
        engine::Ref<engine::GameObject> box = step.SkillGo;
        // The last argument keeps the stick held after the box is taken. The missile leaves on
        // release, so the picture has to come before LetGo.
        ASSERT_TRUE(DriveToward([&] { return At(box.get()); }, [] { return AccountData::killIsProp; }, 6, true));
        Seconds(1.2);
        Shot("3_missile_" + suffix);
        LetGo();
        Leave();
    }
}
