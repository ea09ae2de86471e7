// Growth with quality: one step per 100 points, 0.3 scale and 3 degrees of the player's field of
// view per step, six stars, then the full-growth look without growing further.
#include "battle/MatchFixture.h"
#include "battle/cars/CarModelLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

TEST_F(MatchTest, GrowthStepsFrom100To700Quality) {
    Start(OneRingArena(1));
    Frames(2);
    Actor* car = PlayerCar();
    auto* cam = engine::Camera::main();
    ASSERT_TRUE(car && cam);
    float fov0 = cam->fieldOfView;
    // Scales as single-precision sums of 0.3 from 1, the way the car adds them.
    float scale = 1;
    for (int step = 1; step <= 7; ++step) {
        SCOPED_TRACE(step);
        car->ChangeQuality(100, true);
        if (step <= 6) scale += 0.3f;
        EXPECT_EQ(car->data->Quality, 100.0f + 100.0f * float(step));
        EXPECT_EQ(car->transform()->localScale().x, scale);
        EXPECT_EQ(car->carStarLevel, std::min(step, 6));
        EXPECT_FLOAT_EQ(cam->fieldOfView, fov0 + 3.0f * float(std::min(step, 6)));
    }
    EXPECT_FLOAT_EQ(scale, 2.7999997f);
    EXPECT_LT(car->transform()->localScale().x, 2.8000002f) << "still below the limit, so steps go on";
    auto* body = car->gameObject()->FindChild("Body")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterials.back(), CarModelLibrary::FullGrowthMaterial()) << "the seventh step gives the full-growth look";
}

TEST_F(MatchTest, SixHundredPointsAtOnceTakeSixStepsAndAComputerCarLeavesTheFieldOfView) {
    Start(OneRingArena(2));
    Play();  // a computer car takes its overlay when it is released
    Frames(1);
    auto* cam = engine::Camera::main();
    float fov0 = cam->fieldOfView;
    Actor* enemy = Car("Enemy1");
    enemy->ChangeQuality(600, false);
    EXPECT_EQ(enemy->carStarLevel, 6);
    EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, 2.7999997f);
    EXPECT_EQ(enemy->data->ChangeQuality, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, fov0) << "only the player's growth widens the view";
    // Points short of a step wait for the next gain.
    Actor* me = PlayerCar();
    me->ChangeQuality(150, true);
    EXPECT_EQ(me->carStarLevel, 1);
    EXPECT_EQ(me->data->ChangeQuality, 50);
    me->ChangeQuality(50, true);
    EXPECT_EQ(me->carStarLevel, 2);
}
