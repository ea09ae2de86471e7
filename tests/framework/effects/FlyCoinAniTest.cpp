/*
 * Drives a coin burst from start to landing and checks the numbers it has to keep. The fixture
 * registers a plain coin template, places a start and a target box and hands both to the component
 * with the root as parent. Each burst test calls RunAni, steps frames, then compares the
 * component's own coin list with the coin objects found under the root. The curve test needs no
 * burst, since the control point comes from a static function.
 */
#include "data/profile/AccountData.h"
#include "engine/core/Resources.h"
#include "engine/ui/UiFixture.h"
#include "framework/effects/FlyCoinAni.h"

using namespace engine;

class CoinBurst : public UiTest {
protected:
    void SetUp() override {
        world.resources().RegisterTemplate("Prefabs/UIPrefabs/Coin", [](GameObject& root) {
            root.AddComponent<RectTransform>()->SetSizeDelta({48, 48});
            root.AddComponent<Image>()->sprite = "UI/Icon/Coin";
        });
        from = Box("From", {-200, -300}, {10, 10})->gameObject();
        to = Box("To", {250, 500}, {10, 10})->gameObject();
        burst = Box("Burst", {0, 0}, {10, 10})->gameObject()->AddComponent<FlyCoinAni>();
        burst->coinObjPrefab = LoadTemplate("Prefabs/UIPrefabs/Coin");
        burst->fromPosObj = from;
        burst->toPosObj = to;
        // The coins hang under the root and not under the burst's own object, so destroying that
        // object doesn't remove them through the hierarchy; the component has to do it.
        burst->parent = Root();
    }
    int Coins() const {
        int n = 0;
        // A coin marked for destruction can still be listed as a child, so it is left out of the
        // count.
        for (int i = 0; i < Root()->childCount(); ++i) n += Root()->GetChild(i)->name() == "Coin" && !Root()->GetChild(i)->IsDestroying();
        return n;
    }
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    FlyCoinAni* burst = nullptr;
};

TEST_F(CoinBurst, CoinsScatterWaitAndArriveAtTheTargetWhileTheCallerCreditsOnce) {
    AccountData::gold = 100;
    burst->RunAni();
    AccountData::gold += 160;  // the caller credits the reward itself, once
    ASSERT_EQ(burst->m_coinList.size(), 10u);
    for (auto& c : burst->m_coinList) {
        // With the start at (-200, -300), drop points may lie from -320 to -80 in x and from -420
        // to -180 in y.
        EXPECT_LE(std::fabs(c->m_dropPos.x - (-200)), 120.0f);
        EXPECT_LE(std::fabs(c->m_dropPos.y - (-300)), 120.0f);
        EXPECT_GE(c->m_waitTime, 0.1f - 1e-6f);
        EXPECT_LE(c->m_waitTime, 0.3f + 1e-6f);
    }
    EXPECT_EQ(Coins(), 10);
    // Track how close each coin came to the target before it vanished.
    std::map<const FlyCoinAni_coin*, float> nearest;
    double start = Time::time();
    while (!burst->m_coinList.empty() && Time::time() - start < 2) {
        Frames(1);
        // The distance is sampled after every frame because a coin leaves the list on arrival. The
        // map's pointer keys are only compared, so they may outlive their coins.
        for (auto& c : burst->m_coinList)
            if (c->m_curState == FlyCoinAni_coin::State::Fly && c->m_obj) {
                Vector3 p = c->m_obj->transform()->localPosition();
                float d = (Vector2(p.x, p.y) - Vector2(250, 500)).magnitude();
                auto [it, fresh] = nearest.emplace(c.get(), d);
                if (!fresh) it->second = std::min(it->second, d);
            }
    }
    double took = Time::time() - start;
    EXPECT_TRUE(burst->m_coinList.empty());
    // The waits span 0.1 to 0.3 s, which leaves about 0.5 s for the rest of a coin's way: 0.6 s at
    // the earliest, 0.8 s at the latest. The 0.05 s on each side absorbs frame steps.
    EXPECT_GT(took, 0.6 - 0.05);
    EXPECT_LT(took, 0.8 + 0.05);
    ASSERT_EQ(nearest.size(), 10u);
    for (auto& [coin, d] : nearest) EXPECT_LT(d, 60.0f);  // the last frame lands just short of the target
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    // 100 + 160 = 260, so the landing coins add no gold themselves.
    EXPECT_EQ(AccountData::gold, 260);
}

TEST_F(CoinBurst, CountIsCappedAndEmptyBurstsMakeNothing) {
    burst->count = 100;
    burst->RunAni();
    EXPECT_EQ(burst->m_coinList.size(), 80u);
    // The cap is written back to the field. It holds for one burst and not for the list, which is
    // why 80 coins can grow to 83 below.
    EXPECT_EQ(burst->count, 80);
    burst->count = 0;
    burst->RunAni();
    EXPECT_EQ(burst->m_coinList.size(), 80u);
    burst->count = 3;
    burst->RunAni();  // a second burst joins the first
    EXPECT_EQ(burst->m_coinList.size(), 83u);
}

TEST_F(CoinBurst, CoinsGoWithADestroyedBurst) {
    burst->RunAni();
    // Three frames are about 0.05 s, less than the shortest wait of 0.1 s, so no coin can have
    // landed yet.
    Frames(3);
    EXPECT_EQ(Coins(), 10);
    Object::Destroy(burst->gameObject());
    Frames(2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinBurst, TheCurveBowsAsTheFlightRuleSays) {
    // The expected points fit the midpoint plus 200 along the flight direction with its x negated.
    // For (0,0) to (0,200) that is (0,100) + (0,200) = (0,300); for the diagonal it is (50,50) +
    // (-141.42, 141.42).
    Vector2 up = FlyCoinAni::CurveMidPos({0, 0}, {0, 200});
    EXPECT_NEAR(up.x, 0, 1e-3f);
    EXPECT_NEAR(up.y, 300, 1e-3f);  // beyond the target: the coin overshoots and comes back
    Vector2 right = FlyCoinAni::CurveMidPos({0, 0}, {200, 0});
    EXPECT_NEAR(right.x, -100, 1e-3f);
    Vector2 diag = FlyCoinAni::CurveMidPos({0, 0}, {100, 100});
    EXPECT_NEAR(diag.x, 50 - 141.42f, 0.01f);
    EXPECT_NEAR(diag.y, 50 + 141.42f, 0.01f);
    // Equal points have no direction; the result is then offset in x like a flight to the right, 5
    // - 200 = -195, and not a division by zero.
    Vector2 same = FlyCoinAni::CurveMidPos({5, 5}, {5, 5});
    EXPECT_NEAR(same.x, 5 - 200, 1e-3f);
}
