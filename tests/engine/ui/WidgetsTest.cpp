/*
 * Drives ready-made controls with injected pointer, text and key input and checks their values,
 * events and visuals. UiScroll sets up a vertical list whose drags go through Fling, and its tests
 * read the content's offset through Y. The UiWidgets tests build their own control in the test
 * body, attach listeners that record into local vectors where events matter, and run frames so
 * that the input is handled before they look.
 */
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "UiFixture.h"

using namespace engine;

class UiWidgets : public UiTest {};

class UiScroll : public UiTest {
protected:
    // A 400×400 viewport with 400×1600 content, its top at the viewport's top.
    void SetUp() override {
        view = Box("View", {0, 0}, {400, 400});
        content = Box("Content", {0, 0}, {400, 1600}, view->gameObject());
        // The content hangs from the viewport's top edge and stretches across its width. Changing
        // the anchors keeps the size delta, so the 400 given to Box would now be added to the
        // parent's 400; the size delta of 0 below makes the width follow the viewport.
        RT(content)->SetAnchors({0, 1}, {1, 1});
        RT(content)->SetPivot({0.5f, 1});
        RT(content)->SetSizeDelta({0, 1600});
        RT(content)->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = RT(content);
        scroll->horizontal = false;
        Frames(1);
    }
    // With anchor and pivot at the top this is the distance scrolled: 0 at the top and 1600 - 400
    // = 1200 at the bottom. Values outside that range mean the content was pulled past an end.
    float Y() const { return RT(content)->anchoredPosition().y; }
    // Drags the content by dy units over a few frames and lets go.
    void Fling(float dy, int steps) { Drag(Screen({0, 0}), Screen({0, dy}), steps); }

    Image* view = nullptr;
    Image* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScroll, InertiaCarriesOnAndDecaysToRest) {
    Fling(150, 3);
    float released = Y();
    EXPECT_GT(released, 100);
    EXPECT_GT(scroll->velocity().y, 1000);
    Seconds(5);
    // Compared exactly: inertia has to end in a full stop, not fade towards zero, or the position
    // check a second later would fail.
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    float rest = Y();
    EXPECT_GT(rest, released + 100);
    EXPECT_LE(rest, 1200.01f);
    Seconds(1);
    EXPECT_EQ(Y(), rest);
    // The normalized position runs the other way from Y, 1 at the top and 0 at the bottom; a rest
    // at 600 would give 0.5.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - rest / 1200, 1e-3f);
}

TEST_F(UiScroll, ElasticPullsBackClampedNeverLeavesAndStopMovementHalts) {
    Fling(-200, 4);  // pulled down past the top
    EXPECT_LT(Y(), -10);
    EXPECT_GT(Y(), -200);  // the rubber band gives less than the pointer moved
    Seconds(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Fling(-200, 4);
    // Checked without waiting, unlike the elastic case, because clamped content may not pass the
    // end even during the drag.
    EXPECT_NEAR(Y(), 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0);  // the bottom
    EXPECT_NEAR(Y(), 1200, 1e-3f);
    Fling(300, 3);
    Seconds(1);
    EXPECT_NEAR(Y(), 1200, 1e-3f);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // Done before the listener is added, so this jump is not counted and the changes come from the
    // fling.
    scroll->SetVerticalNormalizedPosition(1);
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });
    Fling(100, 3);
    // The release leaves the content moving, as the inertia test shows, so an unchanged Y after
    // half a second means the velocity was dropped.
    scroll->StopMovement();
    float y = Y();
    Seconds(0.5);
    EXPECT_EQ(Y(), y);
    EXPECT_GT(changes, 0);
}

// A screen is built away from the canvas and parented in when it opens, as panel templates are.
TEST_F(UiWidgets, ListParentedInFromABuildRootStaysAtItsTop) {
    // Built with no parent, so the stretched rects have no canvas to take their size from until
    // the panel is opened. The scroll view must not let sizes from that time shift the content.
    GameObject* panel = UI::CreateUIObject("Panel", nullptr);
    RT(panel)->Stretch();
    Image* view = UI::CreateImage("View", panel, "", {0, 0});
    RT(view)->SetAnchors({0, 0}, {1, 1});
    // Insets of 150 at the bottom and 130 at the top. Once under the 1334-unit root the view is
    // 1054 high, and the 2200-unit content can scroll by 1146.
    RT(view)->SetOffsetMin({0, 150});
    RT(view)->SetOffsetMax({0, -130});
    GameObject* content = UI::CreateUIObject("Content", view->gameObject());
    RT(content)->SetAnchors({0, 1}, {1, 1});
    RT(content)->SetPivot({0.5f, 1});
    RT(content)->SetSizeDelta({0, 2200});
    RT(content)->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = RT(content);
    scroll->horizontal = false;
    // Opened by a tap, so between the layout pass before the events and the one after the frame.
    Image* open = Box("Open", {0, -500}, {200, 100});
    auto* button = open->gameObject()->AddComponent<Button>();
    // Passing false keeps the local layout values, so the panel's stretch applies to the root
    // instead of holding its old place in the world.
    button->onClick.AddListener([&] { panel->SetParent(Root(), false); });
    Tap(open->gameObject());
    // Long enough for an elastic pull or leftover velocity to show as a moved content.
    Frames(30);
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(UiWidgets, InputFieldTypingLimitsAndEndEdit) {
    auto* box = Box("Name", {0, 0}, {400, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    Text* label = UI::CreateText("Text", box->gameObject(), "");
    field->textComponent = label;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Input::InjectText("ab");  // not focused: ignored
    Frames(1);
    Tap(box->gameObject());
    ASSERT_TRUE(field->isFocused());
    // The literal is split because "\x01b" would be read as one hex escape. The control character
    // is dropped, leaving "ab", and two of the three characters that follow fit the limit of 4.
    // Had the text sent before the focus been kept, the field would hold "abab".
    Input::InjectText("a\x01" "b");
    Input::InjectText("中文字");  // the limit cuts it by code point
    Frames(1);
    EXPECT_EQ(field->text(), "ab中文");
    // Removes the whole last character, which takes three bytes in UTF-8. That frees one place
    // under the limit for the x.
    Input::InjectKeyPress("Backspace");
    Input::InjectText("x");
    Frames(1);
    EXPECT_EQ(field->text(), "ab中x");
    EXPECT_EQ(label->text(), "ab中x");
    Input::InjectKeyPress("Return");
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab中x"}));

    // Escape puts back what was there; pressing elsewhere ends the edit too.
    Tap(box->gameObject());
    // Lower case here and capitalised above: key names are matched in either form.
    Input::InjectKeyPress("backspace");
    Input::InjectKeyPress("escape");
    Frames(1);
    EXPECT_EQ(field->text(), "ab中x");
    Tap(box->gameObject());
    Input::InjectKeyPress("backspace");
    Frames(1);
    Tap(Screen({0, 500}));
    // Escape ends the edit as well, so it reports the restored text as the second entry. The third
    // comes from the tap outside, which keeps the deletion.
    EXPECT_EQ(ended, (std::vector<std::string>{"ab中x", "ab中x", "ab中"}));
}

TEST_F(UiWidgets, DropdownOpensAListAndPicksAValue) {
    auto* box = Box("Quality", {0, 0}, {300, 60});
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->captionText = UI::CreateText("Label", box->gameObject(), "");
    dd->AddOptions({"Low", "Mid", "High"});
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Frames(1);
    EXPECT_EQ(dd->captionText->text(), "Low");

    Tap(box->gameObject());
    ASSERT_TRUE(dd->IsExpanded());
    // Rows are found by name, made of the option's index and its text.
    GameObject* item = dd->list()->FindChild("Item 2: High");
    ASSERT_NE(item, nullptr);
    Tap(item);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dd->captionText->text(), "High");
    // Closing must leave no Blocker object under the root.
    EXPECT_EQ(Root()->FindChild("Blocker"), nullptr);

    // Pressing outside the open list closes it and changes nothing.
    Tap(box->gameObject());
    Tap(Screen({0, 500}));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(UiWidgets, SliderFollowsThePointerAndMovesFillAndHandle) {
    auto* track = Box("Track", {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    auto* fill = Box("Fill", {0, 0}, {0, 0}, track->gameObject());
    auto* handle = Box("Handle", {0, 0}, {40, 40}, track->gameObject());
    slider->fillRect = RT(fill);
    slider->handleRect = RT(handle);
    // The range is set before the listener is added, so the first recorded value comes from the
    // press.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track spans -200 to 200. The press at -100 is 2.5 on the 0 to 10 range and becomes 2,
    // the first value recorded; the release at 100 is 7.5 and becomes 8.
    Drag(Screen({-100, 0}), Screen({100, 0}), 2);  // 25% to 75%
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to even
    EXPECT_EQ(values.front(), 2);
    // The slider places both parts through their anchors: 8 of 10 gives 0.8.
    EXPECT_FLOAT_EQ(RT(fill)->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(RT(handle)->anchorMin().x, 0.8f);
    // 30 is clamped to the maximum of 10 and no event is sent, so the last recorded value stays 8.
    slider->SetValueWithoutNotify(30);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(values.back(), 8);
}

// A control keeps the canvas groups above it between frames: every change of the groups or of
// its parents must reach whether it can be used.
TEST_F(UiWidgets, ControlsFollowEveryChangeOfTheGroupsAboveThem) {
    auto* panel = Box("Panel", {0, 0}, {400, 400});
    auto* middle = Box("Middle", {0, 0}, {300, 300}, panel->gameObject());
    auto* other = Box("Other", {0, 0}, {300, 300});
    auto* button = UI::CreateButton("Button", middle->gameObject(), "");
    // Both are filled in by the steps below, which capture them by reference and rely on running
    // in order.
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"group added above", [&] { outer = panel->gameObject()->AddComponent<CanvasGroup>(); }},
        {"not interactable", [&] { outer->interactable = false; }},
        {"inner group ignores it", [&] { (inner = middle->gameObject()->AddComponent<CanvasGroup>())->ignoreParentGroups = true; }},
        {"ignores no more", [&] { inner->ignoreParentGroups = false; }},
        {"outer disabled", [&] { outer->SetEnabled(false); }},
        {"outer enabled", [&] { outer->SetEnabled(true); }},
        {"moved out", [&] { button->gameObject()->SetParent(other->gameObject(), false); }},
        {"moved back", [&] { button->gameObject()->SetParent(middle->gameObject(), false); }},
        {"group destroy pending", [&] { Object::Destroy(outer); }},
        {"group destroyed", [&] { Frames(1); }},
        {"group on itself", [&] { button->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    // Looks the groups up again from the button's present parents, so it gives the answer the kept
    // one has to match.
    auto fresh = [&] { return button->interactable() && CanvasGroup::AllowsInteraction(button->gameObject()); };
    // Also makes the control gather its groups before the first change, so that a stale answer
    // could show.
    EXPECT_TRUE(button->IsInteractable());
    for (auto& [what, apply] : changes) {
        apply();
        // Asked before a frame runs, so the change must reach the control at once; the visible
        // state is given one frame to follow.
        EXPECT_EQ(button->IsInteractable(), fresh()) << "after " << what;
        Frames(1);  // the control's own per-frame check
        EXPECT_EQ(button->currentSelectionState() == Selectable::SelectionState::Disabled, !fresh()) << "after " << what;
    }
}
