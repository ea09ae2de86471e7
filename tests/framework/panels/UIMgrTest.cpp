/*
 * Checks how the panel manager makes, shows, hides and forgets dialog panels, and how the confirm
 * dialog treats its callback. The first fixture registers small templates whose TestPanel logs its
 * enable and disable hooks into g_events; the tests compare that log, the active flags and the
 * manager's UIDict and UIOpenDict. A hidden panel stays in memory, so reopening returns the same
 * object until Clear drops it. Animations and destruction need frames to run before their effect
 * can be read.
 */
#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/panels/BaseUI.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/panels/ClosePanel.h"
#include "framework/panels/TipsUI.h"
#include "framework/panels/UIPath.h"
#include "DialogFixture.h"

using engine::GameObject;

namespace {

// Lives outside the fixtures, so it would carry over from one test to the next; the UIMgrTest
// constructor empties it, and tests empty it again just before the call whose order they compare.
std::vector<std::string> g_events;  // "enable X" / "disable X", in order

// A panel that counts its showings, keeps a field, and may open another panel when hidden.
class TestPanel : public FrameWork::BaseUI {
public:
    // Grows with each OnEnable, so a reused panel reads 2 on its second showing while a newly made
    // one reads 1.
    int enables = 0;
    int kept = 0;
    std::string openOnDisable;
    void OnEnable() override {
        ++enables;
        g_events.push_back("enable " + gameObject()->name());
    }
    void OnDisable() override {
        g_events.push_back("disable " + gameObject()->name());
        // Runs inside the manager's own hiding walk when another panel is opened with false. The
        // last argument is true so that this nested open leaves the other panels alone; false
        // would hide the panel being opened at that moment. An empty name opens nothing.
        if (!openOnDisable.empty()) UIMgr::Instance()->OpenUI(openOnDisable, false, true);
    }
};

// A card with a close control ("CloseBtn": image, button, press feedback, ClosePanel).
void BuildTestPanel(GameObject& root, bool withAnimator) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->Stretch();
    root.AddComponent<engine::Image>()->sprite = FrameWork::DialogLook::kPanelSprite;
    engine::Button* close = engine::UI::CreateButton("CloseBtn", &root, "X", FrameWork::DialogLook::kCloseSprite, {80, 80});
    close->gameObject()->AddComponent<ButtonAnim>();
    close->gameObject()->AddComponent<ClosePanel>();
    auto* panel = root.AddComponent<TestPanel>();
    if (withAnimator) {
        auto* a = root.AddComponent<engine::Animator>();
        // Only a panel given an animator plays open and close animations; with none, PlayCloseAni
        // hides it within the call.
        engine::AddPanelAnimations(a);
        panel->animator = a;
    }
}

}  // namespace

class UIMgrTest : public DialogTest {
protected:
    UIMgrTest() {
        g_events.clear();
        for (const char* name : {"MapPanel", "SingInPanel", "TaskPanelNew", "DwRulePanel"})
            world.resources().RegisterTemplate(std::string("Prefabs/Dialog/") + name,
                                               [](GameObject& r) { BuildTestPanel(r, false); });
        world.resources().RegisterTemplate("Prefabs/Dialog/EndPanel", [](GameObject& r) { BuildTestPanel(r, true); });
        Frames(1);
    }
    GameObject* NormalUI() { return Find("Dialog/DialogRoot/NormalUI"); }
    static TestPanel* P(GameObject* g) { return g ? g->GetComponent<TestPanel>() : nullptr; }
    static bool Shown(GameObject* g) { return g && g->activeSelf(); }
};

TEST(UIPathTable, TwentyTwoPanelsInOrderThenTheConfirmDialog) {
    const auto& e = UIPath::Path().entries();
    ASSERT_EQ(int(e.size()), UIPath::kGamePanelCount + 1);
    EXPECT_EQ(e[0].first, "GameOverUI");
    EXPECT_EQ(e[5].first, "BattlePanel");
    EXPECT_EQ(e[17].first, "BoxChouJiang");
    EXPECT_EQ(e[21].first, "MyGuidancePanel");
    EXPECT_EQ(e[22].first, "TipsUI");
    for (const auto& [name, path] : e) EXPECT_EQ(path, "Prefabs/Dialog/" + name);
}

TEST_F(UIMgrTest, OpenCloseByTapAndReopenKeepsTheSameObjectAndItsState) {
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "MapPanel");
    EXPECT_EQ(map->parent(), NormalUI());
    EXPECT_EQ(map->GetSiblingIndex(), NormalUI()->childCount() - 1);
    EXPECT_EQ(Mgr().GetOpenUI("MapPanel"), map);
    P(map)->kept = 42;
    Frames(2);

    GameObject* close = map->FindChild("CloseBtn");
    engine::Vector2 c = Centre(close);
    Press(c);
    Frames(1);
    EXPECT_FALSE(Shown(map)) << "ClosePanel closes its parent on the press";
    EXPECT_EQ(Mgr().GetOpenUI("MapPanel"), nullptr);
    EXPECT_EQ(close->transform()->localScale(), engine::Vector3::one()) << "a hidden press lets go";
    Release(c);
    Frames(1);

    // The panels survive a scene change.
    world.scenes().Register("Other", [](engine::World&) { GameObject::Create("OtherRoot"); });
    world.scenes().LoadNow("Other");
    Frames(1);

    GameObject* again = Mgr().OpenUI("MapPanel", false, false);
    EXPECT_EQ(again, map);
    EXPECT_EQ(P(again)->kept, 42);
    EXPECT_EQ(P(again)->enables, 2);
    int copies = 0;
    for (int i = 0; i < NormalUI()->childCount(); ++i) copies += NormalUI()->GetChild(i)->name() == "MapPanel";
    EXPECT_EQ(copies, 1);
}

TEST_F(UIMgrTest, CloseOthersHidesEveryOtherPanelInMadeOrderAndKeepingLeavesThem) {
    GameObject* sign = Mgr().OpenUI("SingInPanel", false, false);
    GameObject* task = Mgr().OpenUI("TaskPanelNew", false, true);
    EXPECT_TRUE(Shown(sign));
    EXPECT_TRUE(Shown(task));
    GameObject* rule = Mgr().OpenUI("DwRulePanel", false, true);
    // Hidden beforehand to show two things: an open that keeps the others does not bring it back,
    // and a later open that hides the others logs no second disable for it.
    Mgr().CloseUI("DwRulePanel");
    EXPECT_FALSE(Shown(rule));

    // true: the others stay as they are, shown or hidden.
    GameObject* map = Mgr().OpenUI("MapPanel", false, true);
    EXPECT_TRUE(Shown(sign) && Shown(task) && Shown(map));
    EXPECT_FALSE(Shown(rule));

    g_events.clear();
    GameObject* again = Mgr().OpenUI("TaskPanelNew", false, false);  // already shown
    EXPECT_EQ(again, task);
    EXPECT_TRUE(Shown(task));
    EXPECT_FALSE(Shown(sign) || Shown(map) || Shown(rule));
    // TaskPanelNew was already active, so it logs no enable, and DwRulePanel was already hidden,
    // so it logs no disable. The two that were shown go in the order they were made.
    EXPECT_EQ(g_events, (std::vector<std::string>{"disable SingInPanel", "disable MapPanel"}));
    EXPECT_EQ(task->GetSiblingIndex(), NormalUI()->childCount() - 1);
    EXPECT_EQ(Mgr().UIOpenDict.size(), 1u);
    EXPECT_EQ(Mgr().MadeOrder(), (std::vector<std::string>{"SingInPanel", "TaskPanelNew", "DwRulePanel", "MapPanel"}));
}

TEST_F(UIMgrTest, OpenedHooksRunBeforeTheOthersHideAndAPanelOpenedByAHookDuringTheWalkStays) {
    GameObject* sign = Mgr().OpenUI("SingInPanel", false, false);
    P(sign)->openOnDisable = "DwRulePanel";  // made during the walk below
    g_events.clear();
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    EXPECT_EQ(g_events.front(), "enable MapPanel");
    EXPECT_TRUE(Shown(map));
    EXPECT_FALSE(Shown(sign));
    EXPECT_TRUE(Shown(Mgr().GetOpenUI("DwRulePanel")));
    // DwRulePanel joined the same layer after MapPanel was shown, yet MapPanel is the last child,
    // so it has to be moved to the end after the hiding walk, not before it.
    EXPECT_EQ(map->GetSiblingIndex(), NormalUI()->childCount() - 1);
}

TEST_F(UIMgrTest, APanelThatCannotBeMadeChangesNothing) {
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    ASSERT_NE(map, nullptr);
    // Passing false asks for the others to be hidden, so the manager has to find out that the
    // panel cannot be made before it hides any. MyOpenUI below asks for the same with true.
    EXPECT_EQ(Mgr().OpenUI("NoSuchPanel", false, false), nullptr);
    EXPECT_EQ(Mgr().MyOpenUI("NoSuchPanel", true), nullptr);
    EXPECT_TRUE(Shown(map));
    EXPECT_EQ(Mgr().UIOpenDict.size(), 1u);
    EXPECT_EQ(Mgr().UIDict.count("NoSuchPanel"), 0u);
}

TEST_F(UIMgrTest, CloseByObjectOnlyForTheRegisteredPanel) {
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    // Same name and same parent as the real panel, but made outside the manager, so a close that
    // matched by name alone would hide MapPanel.
    GameObject* impostor = GameObject::Create("MapPanel", NormalUI());
    Mgr().CloseUI(impostor, true);
    EXPECT_TRUE(Shown(map));
    EXPECT_TRUE(Shown(impostor));
    Mgr().CloseUI(nullptr, true);
    Mgr().CloseUI("NeverMade");
    Mgr().CloseUI(map, false);
    EXPECT_FALSE(Shown(map));
    EXPECT_EQ(Mgr().GetOpenUI("MapPanel"), nullptr);
}

TEST_F(UIMgrTest, TraceLinesForOpenAndClose) {
    engine::Trace::SetEnabled(true);
    testing::internal::CaptureStdout();
    Mgr().OpenUI("MapPanel", false, false);
    Mgr().OpenUI("SingInPanel", false, false);  // hides MapPanel
    Mgr().CloseUI("SingInPanel");
    Mgr().CloseUI("SingInPanel");  // already hidden: no line
    std::string out = testing::internal::GetCapturedStdout();
    engine::Trace::SetEnabled(false);
    // No frame runs between the calls, so all lines carry one time. Opening SingInPanel writes its
    // own open line before the close line of the panel it hides.
    EXPECT_EQ(out,
              "t=0.02 panel-open MapPanel\n"
              "t=0.02 panel-open SingInPanel\n"
              "t=0.02 panel-close MapPanel\n"
              "t=0.02 panel-close SingInPanel\n");
}

TEST_F(UIMgrTest, MyOpenUIRunsTheFlagTheOtherWayAndClearForgetsEverything) {
    GameObject* map = Mgr().MyOpenUI("MapPanel", false);
    GameObject* sign = Mgr().MyOpenUI("SingInPanel", false);
    EXPECT_TRUE(Shown(map) && Shown(sign));
    // For MyOpenUI true hides the others and false keeps them, the reverse of OpenUI's last
    // argument.
    Mgr().MyOpenUI("TaskPanelNew", true);
    EXPECT_FALSE(Shown(map) || Shown(sign));

    // The raw pointer is useless once Clear has destroyed the object; the Ref turns false instead,
    // after a frame has let the destruction finish.
    engine::Ref<GameObject> old(map);
    Mgr().Clear();
    Frames(1);
    EXPECT_FALSE(old);
    GameObject* fresh = Mgr().OpenUI("MapPanel", false, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(P(fresh)->enables, 1);
}

TEST_F(UIMgrTest, PlayCloseAniClosesAtOnceWithoutAnimatorAndWaitsForTheAnimationWithOne) {
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    P(map)->PlayCloseAni();
    EXPECT_FALSE(Shown(map));

    GameObject* end = Mgr().OpenUI("EndPanel", false, false);
    Frames(1);
    EXPECT_TRUE(P(end)->isAnimating) << "the open animation runs";
    P(end)->PlayCloseAni();  // ignored while animating
    // Outlasts the open animation. The panel then rests at scale 1, so the close call made while
    // it was animating was dropped, not queued for later.
    Seconds(0.25);
    EXPECT_FALSE(P(end)->isAnimating);
    EXPECT_NEAR(end->transform()->localScale().x, 1.0f, 1e-4f);
    P(end)->PlayCloseAni();
    EXPECT_TRUE(Shown(end));
    Seconds(0.2);
    EXPECT_FALSE(Shown(end)) << "the close animation's end closes the panel";
    EXPECT_EQ(Mgr().GetOpenUI("EndPanel"), nullptr);
}

TEST_F(UIMgrTest, ABarePanelHoldsOnlyItsRoot) {
    GameObject* garage = Mgr().OpenUI("GaragePanelNew", false, false);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->name(), "GaragePanelNew");
    EXPECT_EQ(garage->childCount(), 0);
    EXPECT_EQ(garage->parent(), NormalUI());
}

// Without the dialog layer first: the manager finds its roots once they exist.
class UIMgrLateRootsTest : public DialogTest {
protected:
    UIMgrLateRootsTest() : DialogTest(false) {}
};

TEST_F(UIMgrLateRootsTest, RootsAreLookedUpAgainAndAMissingTemplateGivesNothing) {
    EXPECT_EQ(Mgr().OpenUI("MapPanel", false, false), nullptr) << "no template registered yet";
    EXPECT_TRUE(Mgr().UIDict.empty());
    EXPECT_TRUE(Mgr().UIOpenDict.empty());

    FrameWork::BuildDialogHierarchy();
    // The failed call above must not leave the manager holding on to missing roots, or this one
    // would fail too.
    GameObject* map = Mgr().OpenUI("MapPanel", false, false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parent(), Find("Dialog/DialogRoot/NormalUI"));
    // The second argument picks the layer: true puts the panel under HintBoxUI, false under
    // NormalUI.
    GameObject* tips = Mgr().OpenUI("TipsUI", true, true);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->parent(), Find("Dialog/DialogRoot/HintBoxUI"));
    EXPECT_EQ(Find("Dialog/DialogRoot")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0.0f);
}

class ConfirmDialogTest : public DialogTest {};

TEST_F(ConfirmDialogTest, SureRunsTheCallbackAndStaysWithoutOneItClosesAndClosingDropsIt) {
    int sure = 0;
    GameObject* d = Mgr().OpenTips("Quit the match?", [&] { ++sure; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent(), Find("Dialog/DialogRoot/HintBoxUI"));
    auto* tips = d->GetComponent<TipsUI>();
    EXPECT_EQ(tips->contentText->text(), "Quit the match?");
    Seconds(0.3);  // the open animation

    GameObject* sureBtn = d->FindChild("Bg/Button");
    Tap(sureBtn->FindChild("Text"));  // the label counts as the button
    EXPECT_EQ(sure, 1);
    EXPECT_TRUE(d->activeSelf());

    Tap(d->FindChild("Bg/Close"));
    EXPECT_FALSE(d->activeSelf());
    // The dialog object is reused, so a callback left in place would run for the next question;
    // this one also captures the local counter by reference.
    EXPECT_FALSE(tips->buttonSureDelegate);

    EXPECT_EQ(Mgr().OpenTips("No callback", nullptr), d);
    Seconds(0.3);
    Tap(sureBtn);
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(d->activeSelf());
}
