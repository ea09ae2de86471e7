/*
 * Checks the one-instance bases and the main-thread action queue. The singleton tests count
 * constructions or Init calls in static members, ask for the instance repeatedly and compare
 * pointers. The queue test fills Loom from a worker thread, then steps frames and game time to see
 * when the actions run.
 */
#include <atomic>
#include <thread>

#include "base/Loom.h"
#include "base/Singleton.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
struct Counted : FrameWork::Singleton<Counted> {
    static inline int made = 0;
    // Starts as a non-null marker, so finding null later proves that the constructor ran and
    // stored it.
    static inline Counted* seenInside = reinterpret_cast<Counted*>(1);
    Counted() {
        ++made;
        seenInside = Instance();  // a request from inside the constructor gets none
    }
};

struct Mgr : FrameWork::MonoSingleton<Mgr> {
    static inline int inits = 0;
    void Init() override { ++inits; }
};
}  // namespace

class Singletons : public WorldTest {};

TEST_F(Singletons, PlainInstanceMadeOnceAndNoneFromItsOwnConstructor) {
    Counted* a = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), a);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Counted::seenInside, nullptr);
}

TEST_F(Singletons, BehaviourInstanceMadeAdoptedAndKeptAcrossDuplicates) {
    Mgr::inits = 0;
    Mgr* m = Mgr::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Mgr");
    EXPECT_TRUE(m->gameObject()->persistent());
    EXPECT_EQ(Mgr::inits, 1);
    // A duplicate placed in a scene: it stays, is not the instance, and its death leaves the
    // instance in place.
    auto* dup = GameObject::Create("Other")->AddComponent<Mgr>();
    EXPECT_NE(dup, m);
    // The frame that follows lets the destruction take effect before the instance is asked for
    // again.
    Object::Destroy(dup->gameObject());
    Frames(1);
    EXPECT_EQ(Mgr::Instance(), m);
    EXPECT_EQ(Mgr::inits, 1);
}

class LoomTest : public WorldTest {};

TEST_F(LoomTest, RunsQueuedActionsOnTheMainThreadInOrder) {
    Loom::Initialize();
    std::vector<int> seen;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) Loom::AddToQueueNoDelay([&seen](std::any p) { seen.push_back(std::any_cast<int>(p)); }, i);
        done = true;
    });
    worker.join();
    // The worker has ended, yet nothing ran: queued actions wait for a frame.
    EXPECT_TRUE(seen.empty());
    Loom::AddToQueueHasDelay([&seen](std::any) { seen.push_back(99); }, {}, 2.0f);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Still short of the 2 s delay, even with the two frames above; 0.2 s more passes it.
    Seconds(1.9);
    EXPECT_EQ(seen.size(), 3u);
    Seconds(0.2);
    EXPECT_EQ(seen.back(), 99);
}
