// The joystick drives the player's car the way a finger does; the camera flies in, follows and
// shakes at most once every 2 s.
#include "battle/arena/Follow.h"
#include "battle/arena/MyCameraShake.h"
#include "battle/cars/Player.h"
#include "battle/MatchFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class JoystickTest : public MatchTest {
protected:
    engine::Vector2 pad{375, 400};
    void Drag(engine::Vector2 d) { MoveTo(pad + d); }
};

TEST_F(JoystickTest, SpeedClimbsInStepsOf3WhileDraggingAndFallsAfterRelease) {
    Start(OneRingArena(2, 35));  // room to drive on
    Play();
    HoldStill("Enemy1");
    Actor* car = PlayerCar();
    float top = car->data->Speed;
    ASSERT_EQ(top, 10.0f);
    Press(pad);
    Frames(1);
    EXPECT_FALSE(car->enabled()) << "a press alone neither turns nor moves the car";
    EXPECT_EQ(car->playerCarCurSpeed, 0);
    // Every drag event starts one more step of 3: a moving finger climbs at once to the top.
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        Drag({0, 60.0f + float(i % 2)});
        Frames(1);
        speeds.push_back(car->playerCarCurSpeed);
    }
    EXPECT_TRUE(car->enabled());
    // The first drag switches the car on; from the next frame each drag adds a step.
    EXPECT_EQ(speeds, (std::vector<float>{0, 3, 6, 9, 10}));
    // Turned toward the drag (up on the screen is world forward).
    EXPECT_NEAR(car->transform()->forward().z, 1, 1e-3);
    engine::Vector3 before = car->transform()->position();
    Frames(30);
    EXPECT_NEAR(car->transform()->position().z - before.z, 10 * 0.5, 0.3) << "half a second at full speed";
    Release(pad + engine::Vector2{0, 60});
    Frames(1);
    EXPECT_EQ(car->playerCarCurSpeed, 7) << "slowing starts at once";
    Seconds(1.0);
    EXPECT_EQ(car->playerCarCurSpeed, 4);
    Seconds(2.0);
    EXPECT_EQ(car->playerCarCurSpeed, 0);
    float heading = car->transform()->eulerAngles().y;
    // A press and a drag back to the press point give no direction: the heading stays.
    Press(pad);
    Frames(1);
    Drag({0, 0});
    Frames(2);
    EXPECT_NEAR(car->transform()->eulerAngles().y, heading, 1e-3);
}

TEST_F(MatchTest, CameraFliesInBehindThePlayerThenFollowsAtItsOffset) {
    Start(OneRingArena(1));
    auto* follow = world.FindObjectOfType<Follow>();
    ASSERT_TRUE(follow);
    engine::Vector3 scenePlace = follow->transform()->position();
    Frames(2);
    EXPECT_NE(follow->transform()->position(), scenePlace) << "flying";
    Play();
    engine::Vector3 want = PlayerCar()->transform()->position() + engine::Vector3(0, 21, -17);
    EXPECT_LT(engine::Vector3::Distance(follow->transform()->position(), want), 1e-3);
    PlayerCar()->transform()->SetPosition({3, 0, 4});
    Frames(1);
    EXPECT_LT(engine::Vector3::Distance(follow->transform()->position(), engine::Vector3(3, 21, -13)), 1e-3);
}

TEST_F(MatchTest, ShakeAtMostOnceEveryTwoSeconds) {
    Start(OneRingArena(2));  // two cars: the match goes on
    Play();
    HoldStill("Enemy1");
    Seconds(2.1);
    auto* shake = world.FindObjectOfType<MyCameraShake>(true);
    auto* cam = engine::Camera::main();
    ASSERT_TRUE(shake && cam);
    auto* hub = FrameWork::DelegateMgr::Instance();
    int shakes = 0;
    bool wasOn = false;
    for (int f = 0; f < 60 * 5; ++f) {
        if (f % 20 == 0) hub->gameSceneMainCameraShake.Invoke();  // a ram every third of a second
        Frames(1);
        if (shake->enabled() && !wasOn) ++shakes;
        wasOn = shake->enabled();
    }
    EXPECT_EQ(shakes, 3) << "at 0, 2 and 4 s";
    Seconds(1);
    EXPECT_EQ(cam->rect.x, 0);
    EXPECT_EQ(cam->rect.y, 0);
}
