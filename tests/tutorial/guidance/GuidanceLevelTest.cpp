// The guidance level played through the joystick on the game clock: its four steps to the
// lobby, and the cases that must never leave the player stuck.
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "data/profile/AccountData.h"
#include "tutorial/guidance/GuidanceFixture.h"
#include "tutorial/guidance/EatFoodGuidance.h"
#include "tutorial/guidance/LeaveDangerGuidance.h"
#include "tutorial/guidance/UseSkillGuidance.h"

using engine::GameObject;
using engine::Vector3;

namespace {
const Vector3 kIsland0{0, 0, -35.7f}, kIsland1{0, 0, 3.6f};
}  // namespace

TEST_F(GuidanceTest, TheFourStepsPlayedWithTheJoystickEndInTheLobbyWithTheLevelStoredAsPlayed) {
    UntilFirstStep();
    GuidenceManager* m = M();
    engine::Ref<GameObject> enemy1 = m->EnemyGO_1, enemy2 = m->EnemyGO_2, enemy3 = m->EnemyGO_3;

    // 1. Ram the car ahead into the water, and turn back before the edge.
    ASSERT_TRUE(DriveToward([&] { return At(enemy1.get()); }, [&] { return At(enemy1.get()).z > -27.5f; }, 10, true)) << "no ram";
    ComeBack(kIsland0);
    ASSERT_TRUE(WaitFor([&] { return !Shown(enemy1.get()); }, 4)) << "Enemy_1 never fell";
    ASSERT_TRUE(Shown(CarObject()));
    ASSERT_TRUE(TapAway()) << State();
    ASSERT_EQ(Step(), "LeaveDanger");
    EXPECT_EQ(Car()->grade, 1);

    // 2. Off the sinking island, over the bridge, onto the second island.
    ASSERT_TRUE(WaitFor([&] { return m->LeaveDanger->isStartTimer; }, 4)) << "the second island never rose";
    ASSERT_TRUE(DriveToward([] { return Vector3{0, 0, -3}; }, [&] { return m->IsShowDialog(); }, 12)) << "the trigger never fired";
    ASSERT_TRUE(TapAway()) << State();
    ASSERT_EQ(Step(), "EatFood");

    // 3. Two stars make grade 3, which frees the strong car; ram it off.
    ASSERT_TRUE(DriveToward([&] { return At(m->Xing1.get()); }, [&] { return !Shown(m->Xing1.get()); }, 10));
    ASSERT_TRUE(DriveToward([&] { return At(m->Xing2.get()); }, [&] { return m->IsShowDialog(); }, 10));
    EXPECT_EQ(Car()->grade, 3);
    ASSERT_TRUE(TapAway()) << State();
    ASSERT_TRUE(DriveToward([] { return Vector3{1.5f, 0, -4}; }, [&] { return (At(CarObject()) - Vector3{1.5f, 0, -4}).magnitude() < 1.5f; }, 8));
    // Ram, turn back before the edge, and again until it goes over.
    for (int ram = 0; ram < 4 && Shown(enemy2.get()); ++ram) {
        float z0 = At(enemy2.get()).z;
        DriveToward([&] { return At(enemy2.get()); }, [&] { return !Shown(enemy2.get()) || At(enemy2.get()).z > z0 + 1.5f; }, 10, true);
        ComeBack(kIsland1);
        WaitFor([&] { return !Shown(enemy2.get()); }, 2);
    }
    ASSERT_FALSE(Shown(enemy2.get())) << "Enemy_2 never fell";
    ASSERT_TRUE(Shown(CarObject()));
    ASSERT_TRUE(WaitFor([] { return Step() == "UserSkill"; }, 6));

    // 4. Take the missile and fire it at the car on the third island.
    ASSERT_TRUE(WaitFor([&] { return m->UseSkill->SkillGo && Shown(m->UseSkill->SkillGo.get()); }, 4));
    engine::Ref<GameObject> box = m->UseSkill->SkillGo;
    ASSERT_TRUE(DriveToward([&] { return At(box.get()); }, [] { return AccountData::killIsProp; }, 12, true)) << "the box was never taken";
    ASSERT_TRUE(DriveToward([] { return Vector3{0, 0, -4}; }, [&] { return At(CarObject()).z < -1; }, 8, true));
    DriveToward([] { return Vector3{0, 0, 40}; }, [] { return false; }, 0.05, true);
    LetGo();  // the missile leaves
    EXPECT_FALSE(AccountData::killIsProp);
    ASSERT_TRUE(WaitFor([&] { return !Shown(enemy3.get()); }, 6)) << "the missile never knocked Enemy_3 off";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsPlayGuidence", 0), 0) << "stored when the level ends, two seconds on";

    ASSERT_TRUE(WaitFor([] { return Scene() == "GameMain"; }, 5));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsPlayGuidence", 0), 1);
    EXPECT_TRUE(GuidenceManager::IsPlayGuidence());
    // The lobby finds the match state and the dialog layer as it expects them.
    EXPECT_FALSE(GameData::Instance()->IsStart);
    EXPECT_EQ(Find("Dialog")->transform()->position(), Vector3::zero());
    EXPECT_TRUE(Find("MainLoop")->activeSelf());
    EXPECT_EQ(M(), nullptr);
    for (const char* piece : {"JoyGameTip", "JoyBG", "passTipText", "TimeBg", "Lark"})
        EXPECT_EQ(Find(std::string("Dialog/DialogRoot/NormalUI/") + piece), nullptr) << piece << " left on the dialog layer";
}
