// The ram through real contacts between two cars: the force formula, the front cones, the clamp
// to [10, 30], the push away from the contact, and the kill credited to the last hitter.
#include "battle/MatchFixture.h"
#include "battle/cars/Enemy.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

class RamTest : public MatchTest {
protected:
    struct Stats {
        float speed, impact, resistance, quality;
    };
    // A computer car of model 1 (both cars of a case share a model, so their front cones match).
    Actor* Spawn(const std::string& name, Vector3 at, float heading, Stats s) {
        auto* g = engine::Instantiate(engine::LoadTemplate("Prefabs/Entity/EnemyCar/GameCar_1"));
        g->SetName(name);
        g->GetComponent<SimpleDriver>()->SetEnabled(false);
        g->transform()->SetPosition(at);
        g->transform()->SetEulerAngles({0, heading, 0});
        auto* a = g->GetComponent<Actor>();
        a->bingDanIs = true;
        a->data->Speed = s.speed;
        a->data->Impact = s.impact;
        a->data->Resistance = s.resistance;
        a->data->Quality = s.quality;
        return a;
    }
    static float Formula(Stats o, Stats s, bool reduced) {
        float div = s.resistance * s.quality * s.speed;
        if (div <= 0) return 30;
        float f = o.speed * o.impact * 10 * o.quality / div * (reduced ? 0.3f : 1.0f);
        return std::clamp(f, 10.0f, 30.0f);
    }
};

TEST_F(RamTest, ForcesOfTheFormulaByHowTheCarsMeet) {
    struct Case {
        const char* name;
        Vector3 aAt;
        float aHeading;
        Vector3 bAt;
        float bHeading;
        Vector3 aVelocity, bVelocity;
        Stats a, b;
        bool aReduced, bReduced;
    } cases[] = {
        // Both noses meet: each is hit on its own front, so each gets 0.3 of the formula.
        {"head-on", {0, 0, -2}, 0, {0, 0, 2}, 180, {0, 0, 10}, {0, 0, 0}, {10, 2, 1, 200}, {5, 1, 1, 100}, true, true},
        // A's nose into B's tail: B takes the full push, A (its own front) the reduced one.
        {"rear", {0, 0, -2}, 0, {0, 0, 1.4f}, 0, {0, 0, 10}, {0, 0, 0}, {4, 1, 1, 100}, {4, 1, 0.5f, 100}, true, false},
        // A fast heavy car into a slow resistant one: at most 30.
        {"clamped", {0, 0, -2}, 0, {0, 0, 1.4f}, 0, {0, 0, 10}, {0, 0, 0}, {10, 3, 1, 300}, {2, 1, 2, 100}, true, false},
        // Back to back: neither nose; the car whose angle lies further past its cone takes the
        // full push (here B, by the solver's first point), the other the reduced one.
        {"tails", {0, 0, -2}, 180, {0, 0, 2}, 0, {0, 0, 10}, {0, 0, -10}, {6, 1, 1, 100}, {6, 1, 0.5f, 100}, false, true},
        // A car standing still (a winner's speed is 0) takes the hardest push, not a division by 0.
        {"divisor zero", {0, 0, -2}, 0, {0, 0, 1.4f}, 0, {0, 0, 10}, {0, 0, 0}, {4, 1, 1, 100}, {0, 1, 1, 100}, true, false},
    };
    Start(OneRingArena(1, 30));
    Play();
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string an = "RamA" + std::to_string(n), bn = "RamB" + std::to_string(n);
        ++n;
        Vector3 shift{0, 0, 8.0f * float(n) - 16};
        Actor* a = Spawn(an, c.aAt + shift, c.aHeading, c.a);
        Actor* b = Spawn(bn, c.bAt + shift, c.bHeading, c.b);
        Frames(2);
        a->GetComponent<engine::Rigidbody>()->SetVelocity(c.aVelocity);
        b->GetComponent<engine::Rigidbody>()->SetVelocity(c.bVelocity);
        for (int i = 0; i < 60 && (a->lastRamForce == 0 || b->lastRamForce == 0); ++i) Frames(1);
        EXPECT_FLOAT_EQ(a->lastRamForce, Formula(c.b, c.a, c.aReduced));
        EXPECT_FLOAT_EQ(b->lastRamForce, Formula(c.a, c.b, c.bReduced));
        Frames(2);
        // Each is pushed away from the other.
        Vector3 away = b->transform()->position() - a->transform()->position();
        EXPECT_GT(Vector3::Dot(b->GetComponent<engine::Rigidbody>()->velocity(), away), 0);
        EXPECT_EQ(b->data->LastHit.get(), a->gameObject());
        engine::Object::Destroy(a->gameObject());
        engine::Object::Destroy(b->gameObject());
        Frames(1);
    }
}

// An exact tie of the two excess angles: a contact point right between two tails. The physics
// never lands on a float-exact tie, so the point is given.
TEST_F(RamTest, AnExactTieGivesBothTheFullPush) {
    Start(OneRingArena(1, 30));
    Play();
    Actor* a = Spawn("TieA", {0, 0, -2}, 180, {6, 1, 1, 100});
    Actor* b = Spawn("TieB", {0, 0, 2}, 0, {6, 1, 0.5f, 100});
    Frames(1);
    CarContact atA{b->gameObject(), {{0, 0, 0}}}, atB{a->gameObject(), {{0, 0, 0}}};
    EXPECT_TRUE(a->BeHitEffect(atA));
    EXPECT_TRUE(b->BeHitEffect(atB));
    EXPECT_FLOAT_EQ(a->lastRamForce, 10);
    EXPECT_FLOAT_EQ(b->lastRamForce, 20) << "full, not 0.3 of it";
    // Not a car: no ram.
    CarContact ground{engine::GameObject::Find("Map/Racetrack0"), {{0, 0, 0}}};
    EXPECT_FALSE(a->BeHitEffect(ground));
}

TEST_F(MatchTest, KillGoesToTheLastHitterAndNobodyWhenItIsGone) {
    Start(OneRingArena(3, 10));
    Play();
    HoldStill("Enemy1");
    HoldStill("Enemy2");
    Actor* me = PlayerCar();
    Actor* e1 = Car("Enemy1");
    Actor* e2 = Car("Enemy2");
    // The player's car rams Enemy1 off the edge.
    e1->transform()->SetPosition({0, 0, 8});
    me->transform()->SetPosition({0, 0, 5});
    me->transform()->SetEulerAngles({0, 0, 0});
    e2->transform()->SetPosition({-6, 0, -6});
    Frames(2);
    me->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 6});
    Seconds(3);
    EXPECT_FALSE(Car("Enemy1")) << "in the water";
    EXPECT_EQ(GameData::Instance()->KillNumber, 1);
    EXPECT_EQ(me->data->Quality, 200);
    EXPECT_EQ(me->carStarLevel, 1);
    // Enemy2 was hit by a car that is gone by the time it falls: nobody is credited.
    auto* other = engine::Instantiate(engine::LoadTemplate("Prefabs/Entity/EnemyCar/GameCar_2"));
    other->GetComponent<SimpleDriver>()->SetEnabled(false);
    e2->data->LastHit = other;
    engine::Object::Destroy(other);
    Frames(1);
    e2->transform()->SetPosition({0, 0, 14});  // over the water
    Seconds(2);
    EXPECT_FALSE(Car("Enemy2"));
    EXPECT_EQ(GameData::Instance()->KillNumber, 1);
    EXPECT_EQ(me->data->Quality, 200);
}
