/*
 * Follows the game from the loading screen to its first real scene, then checks the scene
 * manager's request rules and the object pools that a scene change empties. The fixture swaps in a
 * memory store and a desktop host that records calls, and logs every activated scene by name.
 * Requests go through SceneMgr and take effect some frames later, so the tests step frames before
 * they look at the result.
 */
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/flow/FrameworkScenes.h"
#include "framework/flow/LoadingScene.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/PoolMgr.h"
#include "framework/flow/SceneMgr.h"
#include "support/WorldFixture.h"

using namespace engine;

class SceneFlow : public WorldTest {
protected:
    void SetUp() override {
        store = PreferenceStore::Memory();
        PlayerPrefs::SetStore(store.get());
        auto host = std::make_unique<DesktopHost>();
        // The raw pointer is taken before ownership moves to JavaHost, so that tests can still
        // read the recorded calls. It is valid until TearDown replaces the host.
        desktop = host.get();
        JavaHost::SetCurrent(std::move(host));
        RegisterFrameworkScenes(world);
        world.scenes().onSceneActivated = [this](const std::string& n) { scenes.push_back(n); };
        // The scene manager is a singleton and keeps its last request between tests. A leftover
        // name equal to the one requested next would make ChangeScene refuse to load.
        SceneMgr::Instance()->curSceneName.clear();
        SceneMgr::Instance()->mAction = nullptr;
        SceneMgr::Instance()->asyncOperation.reset();
    }
    void TearDown() override {
        // PlayerPrefs holds a bare pointer to the store, so it is detached before the fixture
        // destroys the store.
        PlayerPrefs::SetStore(nullptr);
        JavaHost::SetCurrent(nullptr);
    }
    std::unique_ptr<PreferenceStore> store;
    DesktopHost* desktop = nullptr;
    std::vector<std::string> scenes;
};

TEST_F(SceneFlow, LoadingFillsOverEightSecondsThenLoginPicksTutorialOrLobby) {
    // Both outcomes run in one world: 0 means the tutorial is still to come, 1 that it has been
    // played. The log and the last requested name are cleared so that the second lap starts like
    // the first.
    for (int flag : {0, 1}) {
        scenes.clear();
        store->SetInt("myGuidenceIsPlay", flag);
        SceneMgr::Instance()->curSceneName.clear();
        world.scenes().LoadNow("Loading");
        auto* loading = world.FindObjectOfType<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        std::vector<float> fills;
        std::vector<std::string> texts;
        // The two outputs are replaced by recorders before the first frame is stepped, so the
        // lists hold what each frame wrote.
        loading->progressbar = [&](float f) { fills.push_back(f); };
        loading->loadingText = [&](const std::string& t) { texts.push_back(t); };
        // At 60 frames a second, 8 s are 480 frames, so this stops one frame short, with the bar
        // at 479/480.
        Frames(479);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_LT(fills.back(), 1.0f);
        EXPECT_NEAR(fills.back(), 479.0f / 480.0f, 1e-4);  // elapsed / 8 each frame
        Frames(1);  // the frame whose elapsed time passes 8 s
        EXPECT_FLOAT_EQ(fills.back(), 1.0f);
        EXPECT_EQ(scenes.size(), 1u);  // "Login" comes in the next frame
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts[0], "LOADING .");
        EXPECT_EQ(texts[3], "LOADING");
        Frames(3);
        std::string target = flag ? "GameMain" : "MyGuidanceScene";
        EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Login", target}));
        int sends = 0;
        // The host's list isn't cleared between laps, so this is a running total. It equals the
        // flag because lap 0 adds nothing and lap 1 adds one.
        for (auto& c : desktop->calls()) sends += c == "AdjustAnalytics.SendEvent ym4cwd";
        EXPECT_EQ(sends, flag);  // the lobby-entry event only when the tutorial was done
    }
}

TEST_F(SceneFlow, ChangeSceneRules) {
    GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
    auto* mgr = SceneMgr::Instance();
    std::vector<std::string> calls;
    EXPECT_TRUE(mgr->ChangeScene("MyMap_1", [&](const std::string& n) { calls.push_back("a:" + n); }));
    // A second request while pending: only the later load and callback count.
    EXPECT_TRUE(mgr->ChangeScene("MyMap_2", [&](const std::string& n) { calls.push_back("b:" + n); }));
    // A request for the scene requested last only replaces the callback.
    EXPECT_FALSE(mgr->ChangeScene("MyMap_2", [&](const std::string& n) { calls.push_back("c:" + n); }));
    // The first callback, a, belongs to a replaced request and b was swapped for c, so just one
    // call comes out of three requests.
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:MyMap_2"}));
    EXPECT_EQ(world.scenes().activeSceneName(), "MyMap_2");
    // An unknown name changes nothing.
    int errors = Log::ErrorCount();
    EXPECT_FALSE(mgr->ChangeScene("NoSuchScene", nullptr));
    // Had the failed name been stored, a later request for it would pass as a repeat and a request
    // for the current scene as a new one.
    EXPECT_EQ(mgr->curSceneName, "MyMap_2");
    EXPECT_GT(Log::ErrorCount(), errors);
}

TEST_F(SceneFlow, PoolsReuseByNameAndEmptyOnSceneChange) {
    world.resources().RegisterTemplate("Prefabs/Effect/Splash", [](GameObject&) {});
    auto* t = world.resources().LoadTemplate("Prefabs/Effect/Splash");
    auto* pools = FrameWork::PoolMgr::Instance();
    ASSERT_NE(pools, nullptr);
    auto* parent = GameObject::Create("Car");
    GameObject* a = pools->GetGameObject(t, {1, 2, 3}, parent);
    ASSERT_NE(a, nullptr);
    // The object is named after the last part of the template path, and the pool is looked up by
    // that same name.
    EXPECT_EQ(a->name(), "Splash");
    a->transform()->SetLocalScale({2, 2, 2});
    pools->ReuseGameObject(a);
    // If the second return were queued too, two later callers would receive the same object.
    pools->ReuseGameObject(a);  // a second return is ignored
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools->GetGameObjectPool("Splash")->queue.size(), 1u);
    GameObject* b = pools->GetGameObject(t, {4, 5, 6}, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeInHierarchy());
    // Without a parent the object goes under the holder PoolGo, even though it was under Car
    // before.
    EXPECT_EQ(b->parent()->name(), "PoolGo");
    EXPECT_EQ(b->transform()->localPosition(), Vector3(4, 5, 6));
    // Position is set anew on each take but scale is not, so the 2 from the previous use is still
    // there. Callers that change the scale have to put it back themselves.
    EXPECT_EQ(b->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* c = pools->GetGameObject(t, {}, nullptr);
    EXPECT_NE(c, b);  // the pool was empty again
    // Unlike the bare pointer b, this reference can be asked after the scene change whether the
    // object still exists.
    Ref<GameObject> ref(b);
    SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
    Frames(3);
    EXPECT_FALSE(ref);  // in use under the holder: destroyed with it
    EXPECT_EQ(pools->GetGameObjectPool("Splash"), nullptr);
    EXPECT_NE(FrameWork::PoolMgr::Instance(), nullptr);  // the manager itself persists
}
