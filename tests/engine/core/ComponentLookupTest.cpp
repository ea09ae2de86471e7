// Lookups by type learn once per class where the looked-for type sits: they must give what a
// dynamic_cast gives for every class, including an interface that is not the first base.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

struct Hurtable {
    virtual ~Hurtable() = default;
    virtual int Hurt() = 0;
};
struct Padding {
    virtual ~Padding() = default;
    long long pad[3] = {1, 2, 3};
};
// Hurtable after another polymorphic base: its address differs from the component's.
class Crate : public Component, public Padding, public Hurtable {
public:
    int Hurt() override { return 7; }
};
class Barrel : public Component, public Hurtable {
public:
    int Hurt() override { return 9; }
};
class Plain : public Component {};
class SpecialCrate : public Crate {};

class ComponentLookup : public WorldTest {};

}  // namespace

TEST_F(ComponentLookup, AgreesWithDynamicCastForEveryClassAndObject) {
    // Each class asked about twice over several objects: the first ask learns, the rest use it.
    for (int round = 0; round < 2; ++round) {
        GameObject* a = GameObject::Create("A");
        Plain* plain = a->AddComponent<Plain>();
        Crate* crate = a->AddComponent<Crate>();
        GameObject* b = GameObject::Create("B");
        Barrel* barrel = b->AddComponent<Barrel>();
        GameObject* c = GameObject::Create("C");
        SpecialCrate* special = c->AddComponent<SpecialCrate>();

        EXPECT_EQ(a->GetComponent<Hurtable>(), dynamic_cast<Hurtable*>(crate));
        EXPECT_EQ(a->GetComponent<Hurtable>()->Hurt(), 7);
        EXPECT_EQ(b->GetComponent<Hurtable>(), dynamic_cast<Hurtable*>(barrel));
        EXPECT_EQ(b->GetComponent<Hurtable>()->Hurt(), 9);
        EXPECT_EQ(c->GetComponent<Hurtable>(), dynamic_cast<Hurtable*>(special));
        EXPECT_EQ(a->GetComponent<Crate>(), crate);
        EXPECT_EQ(c->GetComponent<Crate>(), special);
        EXPECT_EQ(b->GetComponent<Crate>(), nullptr);
        EXPECT_EQ(a->GetComponent<Plain>(), plain);
        EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(a->GetComponents<Hurtable>().size(), 1u);
        EXPECT_EQ(c->GetComponent<SpecialCrate>(), special);
        EXPECT_EQ(a->GetComponent<SpecialCrate>(), nullptr);
        EXPECT_EQ(world.FindObjectsOfType<Hurtable>().size(), size_t(3 * (round + 1)));
    }
}
