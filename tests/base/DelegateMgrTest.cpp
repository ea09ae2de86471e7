/*
 * Tests the event hub, a shared object whose typed fields hold lists of handlers that a publisher
 * raises in order. Compile-time checks pin the field types, one test sends arguments through many
 * signature shapes, and the rest cover results, removal, lists changed during a raise, exceptions
 * and subscribers that are disabled or destroyed. Since the hub is shared, the fixture replaces it
 * before a test and releases it afterwards. Handlers write to locals of the test, and destroyed
 * objects go only at the end of a frame, so such tests run one before checking.
 */
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "base/DelegateMgr.h"
#include "support/WorldFixture.h"

using namespace engine;
using FrameWork::DelegateMgr;

namespace {

// The declared types that are not simply the field's name with a capital first letter.
static_assert(std::is_same_v<decltype(DelegateMgr::showGoldMultipleAnim), DelegateMgr::ShowGoldMultipleTxt>);
// The gold text on the skin panel shares the achievement panel's type, so changing that signature
// changes both events.
static_assert(std::is_same_v<decltype(DelegateMgr::updateGoldTxt_SkinPanel), DelegateMgr::UpdateGoldTxt_AchievementPanel>);
static_assert(std::is_same_v<decltype(DelegateMgr::sortOverAchieve), DelegateMgr::SortOverTask>);
static_assert(std::is_same_v<decltype(DelegateMgr::myGuidance_UpdateCarDir), DelegateMgr::MyGuidance_UpdategCarDir>);
// Same signature, still types of their own.
static_assert(!std::is_same_v<DelegateMgr::UpdateGoldTxt, DelegateMgr::UpdateGoldTxt_TaskPanel>);
// Result is the handler's return type. CheckShape builds its handlers' return value from it, so a
// field type has to provide it.
static_assert(std::is_same_v<DelegateMgr::GetNeedPlayer::Result, GameObject*>);
static_assert(std::is_same_v<DelegateMgr::GetCreatKillEffResult::Result, bool>);
// The list of names has a fixed size and order; adding or removing an event means changing this
// number and perhaps the positions checked in the last test.
static_assert(DelegateMgr::kEventNames.size() == 129);

class HubTest : public WorldTest {
protected:
    // Drops the remaining handlers together with the hub. Many of them capture locals of the test
    // body by reference, and those are gone by now.
    void TearDown() override { DelegateMgr::ReleaseInstance(); }
    static DelegateMgr& Fresh() {
        DelegateMgr::ReleaseInstance();  // every test starts from a hub with empty fields
        return *DelegateMgr::Instance();
    }
    // Set while the fixture is constructed, after the WorldTest base, and valid until TearDown. A
    // test that released the hub itself would leave this reference dangling.
    DelegateMgr& hub = Fresh();
};

// Subscribes two recording handlers to one field, raises it with args and checks that both saw
// exactly those arguments, in subscription order; then that removing both empties the field.
template <class D, class... V>
void CheckShape(D& field, const char* name, V... args) {
    SCOPED_TRACE(name);
    using Args = std::tuple<std::decay_t<V>...>;
    // Stores decayed copies, so what was received can still be compared after the raise is over.
    std::vector<std::pair<int, Args>> seen;
    EXPECT_FALSE(field.IsSet());
    field.Invoke(args...);  // empty: nothing happens
    // The handler takes its arguments as a generic pack, so the same lambda fits whatever
    // signature the field declares. The number in front tells the two handlers apart.
    auto a = field.Add([&](auto... got) { seen.push_back({1, Args(got...)}); return typename D::Result{}; });
    auto b = field.Add([&](auto... got) { seen.push_back({2, Args(got...)}); return typename D::Result{}; });
    EXPECT_TRUE(field.IsSet());
    field.Invoke(args...);
    // Stops here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[1].first, 2);
    EXPECT_TRUE(seen[0].second == Args(args...));
    EXPECT_TRUE(seen[1].second == Args(args...));
    // The handlers refer to the local list and must not outlive this call. Removal also lets a
    // field be checked a second time, as happens with the guidance car's direction, because the
    // check starts by requiring an empty field.
    field.Remove(a);
    field.Remove(b);
    EXPECT_FALSE(field.IsSet());
}

struct Listener : Component {
    // Points to the test's own list and has to be set before an event reaches OnGold or OnOther;
    // Pick does not use it.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnGold(int g) { log->push_back(tag + ":" + std::to_string(g)); }
    // Has the same signature as OnGold but writes "~" instead of ":", so a call to the wrong
    // method would show in the log.
    void OnOther(int g) { log->push_back(tag + "~" + std::to_string(g)); }
    GameObject* Pick(int) { return gameObject(); }
};

// A panel that takes an event only while nobody holds it, and never gives it back.
struct OncePanel : Component {
    int calls = 0;
    void OnEnable() override {
        auto* hub = DelegateMgr::Instance();
        // The field converts to false while it has no handlers. With no OnDisable to remove it,
        // this subscription ends only when the panel is destroyed.
        if (!hub->backToMainPanel) hub->backToMainPanel.Add(this, &OncePanel::BackMain);
    }
    void BackMain() { ++calls; }
};

// Subscribes while enabled, leaves when disabled.
struct LeavingPanel : Component {
    int calls = 0;
    void OnEnable() override { DelegateMgr::Instance()->updateRank.Add(this, &LeavingPanel::UpdateRank); }
    // Removal finds the entry by target and method, so this pair must stay the same as the one
    // added in OnEnable.
    void OnDisable() override { DelegateMgr::Instance()->updateRank.Remove(this, &LeavingPanel::UpdateRank); }
    void UpdateRank() { ++calls; }
};

}  // namespace

TEST_F(HubTest, EverySignatureShapeDeliversItsArgumentsInOrder) {
    auto* obj = GameObject::Create("Car");
    auto* other = GameObject::Create("Other");
    auto* a1 = reinterpret_cast<Actor*>(obj);  // only compared, never used as a car
    auto* a2 = reinterpret_cast<Actor*>(other);
    auto* text = reinterpret_cast<Text*>(other);
    CheckShape(hub.updateRemainTime, "none");
    CheckShape(hub.cameraFollow, "object", obj);
    CheckShape(hub.myGuidance_UpdateCarDir, "vector", Vector3(1, 2, 3));
    // The text is passed as std::string because CheckShape stores decayed argument types: a bare
    // literal would be kept as a pointer and compared by address.
    CheckShape(hub.giveTip, "colour, float, text", Color(1, 0, 0, 1), 2.5f, std::string("hi"));
    CheckShape(hub.showKillInfo, "two actors", a1, a2);
    CheckShape(hub.updateGoldTxt, "int", 42);
    CheckShape(hub.showBoxIcon, "int, bool", 3, true);
    CheckShape(hub.showBuffIcon, "int, object", 2, obj);
    CheckShape(hub.getBoxUpdateGoldTxt, "int, int", 100, 3);
    CheckShape(hub.dwTipAnim, "bool", false);
    CheckShape(hub.settingHallCarModeState, "bool, 3 floats, bool", false, 90.0f, 2.0f, 0.8f, true);
    CheckShape(hub.updateHallCarMode, "text, bool", std::string("Car_3"), true);
    CheckShape(hub.settingBoxTimerShowTxt, "text widget", text);
    CheckShape(hub.updateXianShiBaoXiangTipTxt, "minutes, seconds", 9, 59);
    CheckShape(hub.settingMenuState, "bool, bool", true, false);
    CheckShape(hub.updateMenuExpValue, "float", 0.25f);
    CheckShape(hub.playInsertAD, "text", std::string("ad-id"));
    CheckShape(hub.upGradeCarInGuidance, "text, bool", std::string("up"), false);
    CheckShape(hub.myGuidance_UpdateDialogueTipTxt, "text, float", std::string("tip"), 1.5f);
    CheckShape(hub.myGuidance_UpdateCarDir, "vector (odd type name)", Vector3(0, 0, -1));
    CheckShape(hub.updateGoldTxt_SkinPanel, "shared type", 7);
    CheckShape(hub.sortOverAchieve, "shared type, none");
    CheckShape(hub.getNeedPlayer, "int -> object", 4);
    CheckShape(hub.getCreatKillEffResult, "none -> bool");
}

TEST_F(HubTest, CallbackArgumentReachesTheHandler) {
    int rewarded = 0;
    hub.playNewRewardAD.Add([](const std::string& id, const std::function<void()>& done) {
        EXPECT_EQ(id, "slot");
        done();
    });
    // The callback runs inside Invoke, so the count is already raised on the next line.
    hub.playNewRewardAD.Invoke("slot", [&] { ++rewarded; });
    EXPECT_EQ(rewarded, 1);
}

TEST_F(HubTest, ResultIsTheLastHandlersOrNoneWithoutSubscribers) {
    // With nobody subscribed the caller gets an empty result, null for a pointer and false for a
    // bool, so it has to be ready for null.
    EXPECT_EQ(hub.getNeedPlayer.Invoke(0), nullptr);
    EXPECT_FALSE(hub.getCreatKillEffResult.Invoke());

    std::vector<std::string> log;
    auto* first = GameObject::Create("First")->AddComponent<Listener>();
    auto* second = GameObject::Create("Second")->AddComponent<Listener>();
    first->log = second->log = &log;
    hub.getNeedPlayer.Add(first, &Listener::Pick);
    hub.getNeedPlayer.Add(second, &Listener::Pick);
    // Both handlers ran, but only the result of the one added last is returned.
    EXPECT_EQ(hub.getNeedPlayer.Invoke(1), second->gameObject());

    hub.getCreatKillEffResult.Add([] { return true; });
    hub.getCreatKillEffResult.Add([] { return false; });
    // The results true, false give false, so they are not joined by "or". Adding a third handler
    // that returns true then gives true, so they are not joined by "and" either.
    EXPECT_FALSE(hub.getCreatKillEffResult.Invoke());
    hub.getCreatKillEffResult.Add([] { return true; });
    EXPECT_TRUE(hub.getCreatKillEffResult.Invoke());
}

TEST_F(HubTest, RemoveTakesTheLastMatchingEntryOnly) {
    std::vector<std::string> log;
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    auto& f = hub.updateMenuGoldNumTxt;
    f.Add(a, &Listener::OnGold);
    f.Add(b, &Listener::OnGold);
    f.Add(a, &Listener::OnGold);  // the same handler twice runs twice
    f.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    // Same target, other method; same method, other target that is not subscribed: no match.
    f.Remove(a, &Listener::OnOther);
    auto* c = GameObject::Create("C")->AddComponent<Listener>();
    f.Remove(c, &Listener::OnGold);
    // Neither removal matched, since target and method must both agree, so the three entries are
    // still there.
    EXPECT_EQ(f.Count(), 3);

    f.Remove(a, &Listener::OnGold);  // the later of a's two entries
    log.clear();
    f.Invoke(2);
    // The order proves which entry went: had the earlier one of a been taken, the log would read
    // b:2, a:2.
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));

    f.Remove(a, &Listener::OnGold);
    f.Remove(b, &Listener::OnGold);
    EXPECT_FALSE(f.IsSet());
    f.Remove(b, &Listener::OnGold);  // nothing left to remove: no change, no fault
    EXPECT_EQ(f.Count(), 0);
}

// A lambda has no target and method to be found by, so the token that Add returns is the way to
// remove it.
TEST_F(HubTest, TokensIdentifyFreeHandlers) {
    std::vector<int> log;
    auto& f = hub.switchBgMusic;
    auto one = f.Add([&](int i) { log.push_back(i); });
    auto two = f.Add([&](int i) { log.push_back(10 + i); });
    f.Remove(one);
    f.Remove(one);  // already gone
    f.Invoke(1);
    // 11 is 10 + 1 from the second handler, so removing the first token twice did not take a
    // neighbour's entry.
    EXPECT_EQ(log, (std::vector<int>{11}));
    f.Remove(two);
    EXPECT_FALSE(f.IsSet());
}

TEST_F(HubTest, ARaiseRunsOverTheListAsItWasWhenItBegan) {
    std::vector<std::string> log;
    auto& f = hub.closeMenuAllTipKuang;
    // Declared ahead of the handlers because the first lambda captures them by reference; late
    // gets its value only after that lambda was added, but before the first raise reads it.
    FrameWork::DelegateToken late, added;
    f.Add([&] {
        log.push_back("first");
        f.Remove(late);                                       // still runs in this raise
        added = f.Add([&] { log.push_back("added"); });       // only from the next raise
    });
    late = f.Add([&] { log.push_back("late"); });
    f.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    log.clear();
    f.Invoke();  // the entry this raise's first handler adds waits for the next one again
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    // The first handler and the two entries it added, one in each raise. In the second raise its
    // removal of late found nothing.
    EXPECT_EQ(f.Count(), 3);
}

TEST_F(HubTest, AHandlerRemovingItselfDuringARaiseIsSafe) {
    std::vector<std::string> log;
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    a->log = &log;
    auto& f = hub.updateCurrentMapNameTxt;
    FrameWork::DelegateToken self;
    self = f.Add([&](int) {
        f.Remove(self);
        f.Remove(a, &Listener::OnGold);
        // The lambda still uses its captures after removing its own entry, so a raise has to keep
        // the running handler alive until it returns.
        log.push_back("self");
    });
    f.Add(a, &Listener::OnGold);
    f.Invoke(5);
    // The listener was removed before its turn but still runs, because the raise goes over the
    // list as it stood at the start. Its tag is empty, hence ":5".
    EXPECT_EQ(log, (std::vector<std::string>{"self", ":5"}));
    EXPECT_FALSE(f.IsSet());
}

TEST_F(HubTest, AThrowingHandlerEndsTheRaiseAndReachesThePublisher) {
    std::vector<int> log;
    auto& f = hub.settingMenuShadowState;
    f.Add([&](int i) { log.push_back(i); });
    f.Add([](int) { throw std::runtime_error("broken handler"); });
    f.Add([&](int i) { log.push_back(100 + i); });
    EXPECT_THROW(f.Invoke(1), std::runtime_error);
    // The first handler ran and the third did not, otherwise 101 would follow. Handlers placed
    // after one that throws miss that raise.
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(f.Count(), 3);  // the list is unchanged by the failure
}

// Follows the event through three panels: the first holds it until it is destroyed, the second
// came too late, and the third is created while the field is free.
TEST_F(HubTest, OnceSubscriberKeepsTheEventAndTheNextLiveInstanceTakesItOver) {
    auto* first = GameObject::Create("MainPanel")->AddComponent<OncePanel>();
    auto* second = GameObject::Create("MainPanel")->AddComponent<OncePanel>();
    hub.backToMainPanel.Invoke();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0);  // found the field taken
    EXPECT_EQ(hub.backToMainPanel.Count(), 1);

    // The Ref turns false once the object is destroyed, which a plain pointer cannot show.
    Ref<OncePanel> firstRef(first);
    Object::Destroy(first->gameObject());
    hub.backToMainPanel.Invoke();  // destruction waits for the end of the frame
    // Reading through the plain pointer is still valid here, because the object lives until the
    // frame below ends.
    EXPECT_EQ(first->calls, 2);
    Frames(1);
    ASSERT_FALSE(firstRef);
    // The second panel is alive but does not step in, since it tries to subscribe only in
    // OnEnable. Until a panel is enabled again, the event reaches nobody.
    EXPECT_FALSE(hub.backToMainPanel.IsSet());  // the dead subscriber left with its target

    auto* third = GameObject::Create("MainPanel")->AddComponent<OncePanel>();
    hub.backToMainPanel.Invoke();
    EXPECT_EQ(third->calls, 1);
    // A surviving earlier instance re-enabled afterwards finds the field taken again.
    second->gameObject()->SetActive(false);
    // Runs OnEnable again, but the third panel holds the field by now, so the second one still
    // gets nothing.
    second->gameObject()->SetActive(true);
    hub.backToMainPanel.Invoke();
    EXPECT_EQ(second->calls, 0);
    EXPECT_EQ(third->calls, 2);
}

TEST_F(HubTest, TheNextScenesPanelTakesOverAnEventHeldByTheLastScenes) {
    OncePanel* latest = nullptr;
    world.scenes().Register("GameMain", [&](World&) {
        latest = GameObject::Create("MainPanel")->AddComponent<OncePanel>();
    });
    world.scenes().LoadNow("GameMain");
    Ref<OncePanel> old(latest);
    // The order matters: a new panel waking while the old one still held the field would not
    // subscribe, and once the old one was gone the event would have no handler.
    world.scenes().LoadNow("GameMain");  // the old panel goes before the new one wakes
    ASSERT_FALSE(old);
    hub.backToMainPanel.Invoke();
    EXPECT_EQ(latest->calls, 1);
    EXPECT_EQ(hub.backToMainPanel.Count(), 1);
}

TEST_F(HubTest, NoRaiseReachesADestroyedTarget) {
    std::vector<std::string> log;
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    hub.updateMenuDiamondNumTxt.Add(a, &Listener::OnGold);
    hub.updateMenuDiamondNumTxt.Add(b, &Listener::OnGold);
    int ownedCalls = 0;
    // Giving a target along with the lambda ties the entry to that component's life, so it leaves
    // the list just as a method handler does.
    hub.updateMenuDiamondNumTxt.Add(a, [&](int) { ++ownedCalls; });  // a lambda that belongs to a
    Object::Destroy(a->gameObject());
    Frames(1);
    hub.updateMenuDiamondNumTxt.Invoke(9);
    EXPECT_EQ(log, (std::vector<std::string>{"b:9"}));
    EXPECT_EQ(ownedCalls, 0);
    // Three entries were added and the two that belonged to a are gone, not merely skipped.
    EXPECT_EQ(hub.updateMenuDiamondNumTxt.Count(), 1);
}

TEST_F(HubTest, EnabledSubscriberIsInTheListExactlyWhileEnabled) {
    auto* p = GameObject::Create("BattlePanel")->AddComponent<LeavingPanel>();
    hub.updateRank.Invoke();
    // Disabling runs OnDisable at once, so the raise on the next line already finds the list
    // empty.
    p->SetEnabled(false);
    hub.updateRank.Invoke();
    EXPECT_FALSE(hub.updateRank.IsSet());
    p->SetEnabled(true);
    hub.updateRank.Invoke();
    // Two of the three raises arrived: the first and the last, not the one made while the panel
    // was disabled.
    EXPECT_EQ(p->calls, 2);
}

TEST_F(HubTest, OneSharedHubWhoseFieldsStartEmpty) {
    // Instance keeps returning the object that the fixture created, so panels that fetch the hub
    // themselves and the test share the same fields.
    EXPECT_EQ(DelegateMgr::Instance(), &hub);
    EXPECT_STREQ(DelegateMgr::kEventNames.front(), "updateRemainTime");
    // Pins one name in the middle besides the two ends, so an entry inserted or dropped ahead of
    // it is noticed even if the total stays at 129.
    EXPECT_STREQ(DelegateMgr::kEventNames[39], "updateGoldTxt_SkinPanel");
    EXPECT_STREQ(DelegateMgr::kEventNames.back(), "myGuidanceRacetrack2UpAnim");
    EXPECT_FALSE(hub.updateRemainTime.IsSet());
    EXPECT_FALSE(hub.myGuidanceRacetrack2UpAnim.IsSet());
}
