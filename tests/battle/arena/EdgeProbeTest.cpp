// The drivers' ground and obstacle probes (MapMgr's edge test, the cars' ground checks) are
// yes-or-no rays, answered among the objects their mask may hit with each shape's closed-form
// test. On every shipped arena, with its props, during a match, with rings sunk part way or gone
// and planks slid, they must give the walk over the whole broadphase's answers on a grid of points.
#include <cmath>
#include <string>

#include "battle/MatchFixture.h"
#include "battle/core/BattlePhysics.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace {

class EdgeProbes : public MatchTest, public ::testing::WithParamInterface<const char*> {};

// The probes on a grid over the arena, at the height of the ground and below it; the failures.
int Disagreements(const std::string& when) {
    int wall = BattlePhysics::WallMask(), obstacle = BattlePhysics::ObstacleMask();
    int bad = 0, hits = 0, probes = 0;
    auto same = [&](engine::Vector3 from, engine::Vector3 dir, float len, int mask) {
        bool fast = engine::Physics::Raycast(from, dir, len, mask);
        bool walk = !engine::Physics::RaycastAll(from, dir, len, mask).empty();
        ++probes;
        hits += walk;
        if (fast != walk && ++bad <= 5)
            ADD_FAILURE() << when << ": at " << from.x << "," << from.y << "," << from.z << " dir " << dir.x << "," << dir.z
                          << " the probe says " << fast << ", the walk " << walk;
    };
    for (float x = -30; x <= 30; x += 0.45f)
        for (float z = -30; z <= 30; z += 0.45f)
            for (float y : {0.0f, -1.1f}) {
                engine::Vector3 p{x, y + 1, z};
                same(p, engine::Vector3::down(), 5, wall);
                float a = (x * 7 + z * 13) * 0.1f;  // a heading that changes over the grid
                same(p, {std::sin(a), 0, std::cos(a)}, 1, obstacle);
            }
    EXPECT_GT(hits, probes / 50) << when << ": the grid should meet the ground";
    return bad;
}

}  // namespace

TEST_P(EdgeProbes, AnswerAsTheWalkOverTheWholeArenaWhileItsGroundMoves) {
    ASSERT_TRUE(StartMatchOn(GetParam()));
    for (int i = 0; i < 10 && !GameMgr::Instance()->player; ++i) Frames(1);
    ASSERT_TRUE(GameMgr::Instance()->player);
    Play();
    EXPECT_EQ(Disagreements("at the start"), 0);
    Seconds(3);  // cars driving, planks sliding
    EXPECT_EQ(Disagreements("after 3 s"), 0);
    // The last ring part way down, the one before it gone.
    auto& rings = MapMgr::Instance()->allRacetracks;
    ASSERT_GE(rings.size(), 2u);
    auto* down = rings.back()->transform();
    down->SetPosition(down->position() + engine::Vector3(0, -1.3f, 0));
    rings[rings.size() - 2]->SetActive(false);
    Frames(1);
    EXPECT_EQ(Disagreements("with rings sinking"), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedArenas, EdgeProbes, ::testing::Values("MyMap_1", "MyMap_2", "MyMap_3"));
