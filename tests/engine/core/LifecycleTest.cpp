/*
 * Takes components through creation, activation, frames and destruction, and compares the exact
 * order in which their hooks ran. Probe appends its tag and the hook's name to the shared g_log,
 * which the fixture empties before each test, so an expected order is a plain list of strings.
 * Further tests look objects up by path, name and type, and check that a missed find is answered
 * once a matching object appears. Destruction is only queued by Destroy, so its effects are
 * checked after Frames has run.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// The tag is read when a hook runs, not when the component is added, so changing it alters only
// the lines logged from then on.
struct Probe : Component {
    std::string tag;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Switches its object off while that object is still being switched on, so SetActive(false) runs
// nested inside SetActive(true).
struct HidesItself : Component {
    void OnEnable() override { gameObject()->SetActive(false); }
};

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often the hook was entered although it
        // always leaves by exception.
        ++updates;
        throw std::runtime_error("boom");
    }
};
}  // namespace

class Lifecycle : public WorldTest {
protected:
    // g_log is global and outlives a test, so lines left by one test would otherwise spoil the
    // next one's comparison.
    void SetUp() override { g_log.clear(); }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    auto* g = GameObject::Create("A");
    auto* p = g->AddComponent<Probe>();
    p->tag = "p";  // set after Awake ran: Awake's line has an empty tag
    EXPECT_EQ(g_log, (std::vector<std::string>{".Awake", ".OnEnable"}));
    g_log.clear();
    Frames(2);
    // Start waits for the first frame and runs once, so two frames give one Start and two Updates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "p.Update", "p.Update"}));
    g_log.clear();
    g->SetActive(false);
    g->SetActive(true);
    Object::Destroy(g);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));  // destruction waits for the frame's end
    // p is still valid here because the object is only queued; after the frame the Ref tests
    // false, while p itself would dangle.
    Ref<Probe> ref(p);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log.back(), "p.OnDestroy");
}

TEST_F(Lifecycle, InactiveTemplateAwakesOnFirstActivationAndChildrenFollowParent) {
    world.resources().RegisterTemplate("Prefabs/Thing", [](GameObject& root) {
        // The root is switched off before the child gets its Probe, so no hook runs while the
        // template is being built.
        root.SetActive(false);
        auto* child = GameObject::Create("Child", &root);
        child->AddComponent<Probe>()->tag = "c";
    });
    auto* t = world.resources().LoadTemplate("Prefabs/Thing");
    auto* g = Instantiate(t);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "Thing");
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    // The tag was set before the first Awake, so unlike a component added to an active object this
    // one logs its Awake with the tag.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(g->FindChild("Child")->Path(), "Thing/Child");
    EXPECT_EQ(world.resources().LoadTemplate("Prefabs/Missing"), nullptr);
}

TEST_F(Lifecycle, ObjectMayHideItselfInOnEnable) {
    auto* g = GameObject::Create("Panel");
    auto* child = GameObject::Create("Inner", g);
    child->AddComponent<Probe>()->tag = "inner";
    g->SetActive(false);
    // Drops the lines the probe logged while being added and hidden, leaving only what the next
    // activation causes.
    g_log.clear();
    g->AddComponent<HidesItself>();  // inactive: no hook yet
    g->SetActive(true);
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(g_log.empty());  // the child never became active
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
    auto* g = GameObject::Create("T");
    auto* t = g->AddComponent<Thrower>();
    auto* p = g->AddComponent<Probe>();
    p->tag = "p";
    // The error count may already be above zero from earlier work, so only the difference over
    // these frames is compared.
    int errors = Log::ErrorCount();
    Frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(Log::ErrorCount() - errors, 3);
    // The probe was added after the thrower, so a frame that stopped at the exception would leave
    // it without updates.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Update"), 3);
}

TEST_F(Lifecycle, FindByPathNameAndType) {
    auto* root = GameObject::Create("Dialog");
    auto* a = GameObject::Create("DialogRoot", root);
    auto* b = GameObject::Create("Hidden", a);
    b->SetActive(false);
    b->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("Dialog/DialogRoot"), a);
    // A path reaches an inactive object, unlike the bare name in the next check.
    EXPECT_EQ(GameObject::Find("Dialog/DialogRoot/Hidden"), b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // by name: active objects only
    EXPECT_EQ(GameObject::Find("DialogRoot"), a);
    EXPECT_TRUE(world.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
}

// A find by name that missed is remembered; every way an object can come to answer it must be
// seen, and a miss asked again in between must stay a miss.
TEST_F(Lifecycle, AMissedFindByNameFindsWhatLaterAnswersIt) {
    struct Case {
        const char* what;
        std::function<GameObject*()> change;  // makes an active "Car" and returns it
    };
    const std::vector<Case> cases = {
        {"made", [] { return GameObject::Create("Car"); }},
        {"made under a parent", [] { return GameObject::Create("Car", GameObject::Create("Root")); }},
        {"renamed", [] {
             auto* g = GameObject::Create("Other");
             // Asking here, after Create, leaves the rename as the only step that can turn the
             // miss into a hit.
             EXPECT_EQ(GameObject::Find("Car"), nullptr);
             g->SetName("Car");
             return g;
         }},
        {"shown", [] {
             auto* g = GameObject::Create("Car");
             g->SetActive(false);
             EXPECT_EQ(GameObject::Find("Car"), nullptr);
             g->SetActive(true);
             return g;
         }},
        {"parent shown", [] {
             auto* root = GameObject::Create("Root");
             auto* g = GameObject::Create("Car", root);
             root->SetActive(false);
             EXPECT_EQ(GameObject::Find("Car"), nullptr);
             root->SetActive(true);
             return g;
         }},
        {"moved out of a hidden parent", [] {
             auto* hidden = GameObject::Create("Hidden");
             hidden->SetActive(false);
             auto* g = GameObject::Create("Car", hidden);
             // Car's own flag is on, but its hidden parent keeps it inactive, so the find must
             // miss until the move.
             EXPECT_EQ(GameObject::Find("Car"), nullptr);
             g->SetParent(GameObject::Create("Shown"));
             return g;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GameObject::Find("Car"), nullptr);
        EXPECT_EQ(GameObject::Find("Car"), nullptr);  // asked again: the remembered miss
        GameObject* g = c.change();
        EXPECT_EQ(GameObject::Find("Car"), g);
        // Destroy only queues the roots and the frame frees them with their children, so the next
        // case starts again from a miss.
        for (auto* r : world.Roots()) Object::Destroy(r);
        Frames(1);
    }
    // Hiding or freeing what was found turns the find back into a miss.
    auto* g = GameObject::Create("Car");
    EXPECT_EQ(GameObject::Find("Car"), g);
    g->SetActive(false);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    g->SetActive(true);
    Object::Destroy(g);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
}
