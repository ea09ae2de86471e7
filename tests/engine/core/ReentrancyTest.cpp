// Hooks that re-enter the world while it is walking its own lists: destroying during
// destruction, reordering siblings while a parent is shown or hidden, toggling a component
// from an earlier one's Update, timed calls that add calls and throw.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Runs the given function from the chosen hook.
struct Hook : Component {
    // A slot may stay empty and is then skipped, since calling an empty std::function throws. The
    // component is passed in, so a function can reach its own object without capturing a pointer
    // to it.
    std::function<void(Hook&)> onDestroy, onDisable, onEnable, update;
    void OnDestroy() override { if (onDestroy) onDestroy(*this); }
    void OnDisable() override { if (onDisable) onDisable(*this); }
    void OnEnable() override { if (onEnable) onEnable(*this); }
    void Update() override { if (update) update(*this); }
};

// Tallies hooks, for tests that ask how often one ran rather than in what order.
struct Counter : Component {
    int updates = 0, enables = 0, disables = 0, destroys = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroys; }
};

}  // namespace

class Reentrancy : public WorldTest {};

// Each case destroys something from inside a destruction hook; the frame must free everything
// once, run each OnDestroy once and never touch a freed object (ASan would stop the test).
TEST_F(Reentrancy, DestroyingFromDestructionHooksFreesEachObjectOnce) {
    struct Case {
        const char* name;
        // Called once the tree is built and before the parent is destroyed, so a case can attach
        // hooks or queue a destruction of its own first.
        std::function<void(GameObject* parent, GameObject* child, Hook* parentHook, Counter* childCounter)> arrange;
        bool switchScene = false;
    };
    const std::vector<Case> cases = {
        {"parent OnDestroy destroys its child",
         [](GameObject*, GameObject* child, Hook* h, Counter*) {
             // Captured as a Ref because the child may already be freed when the hook runs, and a
             // raw pointer would then dangle.
             Ref<GameObject> c(child);
             h->onDestroy = [c](Hook&) { Object::Destroy(c.get()); };
         }},
        {"parent OnDisable destroys its child",
         [](GameObject*, GameObject* child, Hook* h, Counter*) {
             Ref<GameObject> c(child);
             h->onDisable = [c](Hook&) { Object::Destroy(c.get()); };
         }},
        {"a queued child's component destroys itself in OnDestroy",
         [](GameObject*, GameObject* child, Hook*, Counter*) {
             child->AddComponent<Hook>()->onDestroy = [](Hook& self) { Object::Destroy(&self); };
             // The child is queued here and the parent afterwards, so the child is reached twice,
             // by its own request and through its parent, and must still be freed once.
             Object::Destroy(child);
         }},
        {"a queued child destroys its own object in OnDestroy",
         [](GameObject*, GameObject* child, Hook*, Counter*) {
             child->AddComponent<Hook>()->onDestroy = [](Hook& self) { Object::Destroy(self.gameObject()); };
             Object::Destroy(child);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", parent);
        auto* hook = parent->AddComponent<Hook>();
        auto* counter = child->AddComponent<Counter>();
        c.arrange(parent, child, hook, counter);
        // Taken while all three are alive; after the frame they can be tested without touching
        // freed memory, which the raw pointers could not.
        Ref<GameObject> p(parent), ch(child);
        Ref<Counter> cnt(counter);
        Object::Destroy(parent);
        Frames(1);
        EXPECT_FALSE(p);
        EXPECT_FALSE(ch);
        EXPECT_FALSE(cnt);
        // One more frame gives anything wrongly left in the queue a chance to be processed and
        // show itself.
        Frames(1);
    }
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(Reentrancy, SceneSwitchWhereOneRootDestroysALaterOne) {
    int destroyed = 0;
    world.scenes().Register("A", [&](World&) {
        GameObject* first = GameObject::Create("First");
        GameObject* second = GameObject::Create("Second");
        GameObject::Create("Inner", second)->AddComponent<Hook>()->onDestroy = [&](Hook&) { ++destroyed; };
        Ref<GameObject> later(second);
        // The Ref is copied because it is a local of the scene builder, gone by the time of the
        // switch. The counter is captured by reference because it belongs to the test body, which
        // outlives both scenes.
        first->AddComponent<Hook>()->onDestroy = [later, &destroyed](Hook&) {
            ++destroyed;
            Object::Destroy(later.get());
        };
    });
    world.scenes().Register("B", [](World&) { GameObject::Create("Other"); });
    world.scenes().LoadNow("A");
    Frames(1);
    world.scenes().LoadNow("B");
    Frames(1);
    // One from First's hook and one from Inner's. A count of 3 would mean that Inner's OnDestroy
    // ran both for the explicit destruction and for the switch.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(world.ObjectCount(), 1);
}

namespace {
// A component destructor that looks at its siblings while the tree is being freed.
struct Peeker : Component {
    // Reading each sibling's name touches its memory, so a child already freed but still listed
    // under the parent would be noticed by a memory checker. The parent is looked up through null
    // checks, as either link may be gone by then.
    ~Peeker() override {
        GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
        if (!p) return;
        for (int i = 0; i < p->childCount(); ++i) seen += int(p->GetChild(i)->name().size());
    }
    inline static int seen = 0;
};
}  // namespace

TEST_F(Reentrancy, TeardownNeverShowsAHalfFreedSibling) {
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) GameObject::Create("C" + std::to_string(i), parent)->AddComponent<Peeker>();
    Object::Destroy(parent);
    Frames(1);
    EXPECT_EQ(world.ObjectCount(), 0);
}

// A child's OnEnable / OnDisable moves it to the end of its siblings while the parent is shown
// or hidden: every sibling must still follow the parent.
TEST_F(Reentrancy, ShowingOrHidingAParentReachesEveryChildWhenHooksReorderThem) {
    for (bool onShow : {true, false}) {
        SCOPED_TRACE(onShow ? "show" : "hide");
        GameObject* parent = GameObject::Create("Parent");
        // Hidden before the children are added, so their OnEnable waits for the SetActive call
        // under test.
        if (onShow) parent->SetActive(false);
        std::vector<Counter*> counters;
        for (int i = 0; i < 4; ++i) {
            GameObject* c = GameObject::Create("C" + std::to_string(i), parent);
            counters.push_back(c->AddComponent<Counter>());
            // Only the first child moves itself. With C0 to C3, C0 going last leaves C1, C2, C3,
            // C0; a walk by plain index would go on to position 1, which is now C2, and skip C1.
            if (i == 0) {
                auto* h = c->AddComponent<Hook>();
                auto last = [](Hook& self) { self.transform()->SetAsLastSibling(); };
                if (onShow) h->onEnable = last;
                else h->onDisable = last;
            }
        }
        parent->SetActive(onShow);
        for (auto* c : counters) {
            EXPECT_EQ(c->gameObject()->activeInHierarchy(), onShow) << c->name();
            EXPECT_EQ(c->isActiveAndEnabled(), onShow) << c->name();
        }
        Frames(2);
        // Two frames give two updates when shown. When hidden, no frame ran before the hiding, so
        // the count is still 0.
        for (auto* c : counters) EXPECT_EQ(c->updates, onShow ? 2 : 0) << c->name();
        Object::Destroy(parent);
        Frames(1);
    }
}

TEST_F(Reentrancy, HidingAnObjectStopsTheRoutinesOfItsDisabledComponents) {
    struct Ticker : Component {
        int ticks = 0;
        Routine Tick() {
            // The loop has no end of its own, so the handle can stop running only because the
            // routine was stopped from outside.
            while (true) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    GameObject* g = GameObject::Create("G");
    auto* t = g->AddComponent<Ticker>();
    RoutineHandle h = t->StartCoroutine(t->Tick());
    t->SetEnabled(false);  // a disabled component's routine goes on...
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    g->SetActive(false);  // ...until its object is hidden
    int ticks = t->ticks;
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(t->ticks, ticks);
}

TEST_F(Reentrancy, ComponentToggledByAnEarlierOneKeepsGettingUpdates) {
    GameObject* g = GameObject::Create("G");
    auto* first = g->AddComponent<Hook>();
    auto* second = g->AddComponent<Counter>();
    // With no update function set yet, this frame gives second its one plain update as a starting
    // point.
    Frames(1);
    ASSERT_EQ(second->updates, 1);
    first->update = [second](Hook&) {
        // Runs before second's turn in the same frame, so second leaves and rejoins the updated
        // components while they are being walked.
        second->SetEnabled(false);
        second->SetEnabled(true);
    };
    Frames(5);
    // 1 from the first frame plus 1 for each of the 5 toggled ones: a toggle must neither lose an
    // update nor add one.
    EXPECT_EQ(second->updates, 6);
    EXPECT_EQ(second->disables, 5);
    // Left in place, this function would switch second on again in the next frame and defeat the
    // check below.
    first->update = nullptr;
    second->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(second->updates, 6);  // a disabled one gets none
}

TEST_F(Reentrancy, TimedCallThatAddsCallsAndThrowsIsReportedByItsName) {
    GameObject* g = GameObject::Create("G");
    auto* c = g->AddComponent<Counter>();
    int later = 0;
    c->Invoke("Spawner", 0.0f, [c, &later] {
        // Many calls are added while the spawner itself is still running, so a list of calls that
        // grows and moves must not take the running call or its name with it.
        for (int i = 0; i < 64; ++i) c->Invoke("Later" + std::to_string(i), 0.1f, [&later] { ++later; });
        // Thrown after the additions, which must survive the exception: all 64 are expected to
        // fire later.
        throw std::runtime_error("spawner failed");
    });
    int errors = Log::ErrorCount();
    testing::internal::CaptureStderr();
    Frames(1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log::ErrorCount() - errors, 1);
    EXPECT_NE(log.find("Spawner"), std::string::npos) << log;
    // Longer than the 0.1 delay of the added calls, so each has come due by the end.
    Seconds(0.2);
    EXPECT_EQ(later, 64);
}

TEST_F(Reentrancy, RepeatingCallFiresAsOftenAsItsRateFitsInTheScaledTime) {
    GameObject* g = GameObject::Create("G");
    auto* c = g->AddComponent<Counter>();
    int fast = 0, slow = 0;
    c->InvokeRepeating("Fast", 0.0f, 0.005f, [&] { ++fast; });  // 200 a second, above the frame rate
    c->InvokeRepeating("Slow", 0.5f, 0.25f, [&] { ++slow; });
    Seconds(1.0);
    // 1 second / 0.005 is 200, which needs several calls in one frame; the margin of 2 allows for
    // the call at time 0 and for where the last frame falls.
    EXPECT_NEAR(fast, 200, 2);
    EXPECT_EQ(slow, 3);  // 0.5, 0.75, 1.0
    Time::SetTimeScale(0);
    int f = fast, s = slow;
    Frames(30);
    EXPECT_EQ(fast, f);  // the scaled clock stands still: nothing is due
    EXPECT_EQ(slow, s);
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_NEAR(fast - f, 100, 2);
    // The calls due at 1.25 and 1.5: the rhythm goes on from where the scaled clock stopped.
    EXPECT_EQ(slow - s, 2);
}

// A hook that switches scenes at once frees the objects whose walk called it.
TEST_F(Reentrancy, SceneSwitchedFromAHookInsideAWalk) {
    world.scenes().Register("B", [](World&) { GameObject::Create("Other"); });
    for (const char* hook : {"OnEnable", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        // Registered anew in each round, so that First carries the load in the one hook being
        // tried.
        world.scenes().Register("A", [hook](World& w) {
            GameObject* root = GameObject::Create("Root");
            GameObject* first = GameObject::Create("First", root);
            GameObject::Create("Second", root)->AddComponent<Counter>();
            auto* h = first->AddComponent<Hook>();
            auto load = [&w](Hook&) { w.scenes().LoadNow("B"); };
            if (std::string(hook) == "OnEnable") {
                // First's OnEnable already ran when the component was added, with no function set.
                // Hiding the root lets the later SetActive(true) run it again, this time with the
                // load.
                root->SetActive(false);
                h->onEnable = load;
            } else if (std::string(hook) == "OnDisable") {
                h->onDisable = load;
            } else {
                h->onDestroy = load;
            }
        });
        world.scenes().LoadNow("A");
        GameObject* first = GameObject::Find("Root/First");  // by path: inactive ones too
        ASSERT_NE(first, nullptr);
        // Fetched before the hook fires, since the switch frees both objects and first could no
        // longer be asked for its parent.
        GameObject* root = first->parent();
        // The switch happens inside this walk or in the frame after it, while Second may still be
        // waiting for its turn. From here on neither pointer may be used, so the checks go by name
        // and count.
        if (std::string(hook) == "OnEnable") root->SetActive(true);
        else if (std::string(hook) == "OnDisable") root->SetActive(false);
        else Object::Destroy(root);
        Frames(1);
        EXPECT_EQ(world.scenes().activeSceneName(), "B");
        EXPECT_EQ(GameObject::Find("Root"), nullptr);
        // Only B's Other is left, so Root, First and Second were all freed.
        EXPECT_EQ(world.ObjectCount(), 1);
    }
}
