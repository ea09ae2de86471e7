/*
 * Feeds pointer input to the UI event system and checks which handlers run and in what order.
 * Recorder components write "object.event" strings to one log owned by the fixture, so a single
 * list shows the order across several objects. Raw moves, presses and releases are followed by
 * Frames(1) before the log or a counter is read, while Tap and Drag are read straight after the
 * call. Clicks on real buttons are counted through onClick listeners instead of the log.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "UiFixture.h"

using namespace engine;

namespace {
struct Recorder : Component,
                  IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                  IBeginDragHandler, IDragHandler, IEndDragHandler {
    // Borrowed from the fixture and used without a null check, so it must be set before an event
    // arrives; Rec does that right after adding the component.
    std::vector<std::string>* log = nullptr;
    Vector2 lastDelta;
    void Add(const char* what) { log->push_back(name() + "." + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override { lastDelta = e.delta; Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};
}  // namespace

class UiEvents : public UiTest {
protected:
    std::vector<std::string> log;
    Recorder* Rec(Image* img) {
        auto* r = img->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(UiEvents, ButtonClicksOnPressAndReleaseOverItOnly) {
    Button* b = UI::CreateButton("Play", Root(), "Play");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Sits between the two counting listeners, so a count of 2 proves that the exception did not
    // stop the one after it.
    b->onClick.AddListener([] { throw std::runtime_error("listener fault"); });
    b->onClick.AddListener([&] { ++clicks; });
    int errors = Log::ErrorCount();
    Tap(b->gameObject());  // lands on the label, which bubbles to the button
    EXPECT_EQ(clicks, 2);  // the faulty listener is logged and the rest still run
    EXPECT_EQ(Log::ErrorCount(), errors + 1);

    Vector2 c = *UI::ScreenCenter(b->gameObject());
    Press(c);
    Frames(1);
    Release(c + Vector2(400, 0));  // released elsewhere: no click
    Frames(1);
    EXPECT_EQ(clicks, 2);

    // A press and release injected within one frame is still a tap.
    Press(c);
    Release(c);
    Frames(1);
    // Two listeners count, so one click adds 2 and the total goes from 2 to 4.
    EXPECT_EQ(clicks, 4);

    // Clicks are blocked in two ways in turn: by the button's own flag, then by a CanvasGroup on
    // the root with the button's flag on again. Neither tap may count.
    b->SetInteractable(false);
    Tap(c);
    auto* group = Root()->AddComponent<CanvasGroup>();
    b->SetInteractable(true);
    group->interactable = false;
    Tap(c);
    EXPECT_EQ(clicks, 4);
    // Describe reports the effective state: the button's own flag is on here, but the group above
    // it turns the result to 0.
    EXPECT_EQ(b->Describe(), "interactable=0 label=\"Play\"");
    group->interactable = true;
    Tap(c);
    EXPECT_EQ(clicks, 6);
}

TEST_F(UiEvents, EventsBubbleToNearestHandlerAndHoverEntersAndExits) {
    auto* outer = Box("Outer", {0, 0}, {400, 400});
    auto* inner = Box("Inner", {0, 0}, {100, 100}, outer->gameObject());
    Rec(outer);
    // x = 150 is inside Outer, which reaches 200 from its centre, but outside Inner, which reaches
    // 50.
    MoveTo(Screen({150, 0}));
    Frames(1);
    // Moving onto the child keeps the pointer within Outer, so no second enter or exit is logged.
    MoveTo(Screen({0, 0}));
    Frames(1);
    Tap(Screen({0, 0}));  // inner has no handlers: outer gets them
    MoveTo(Screen({300, 0}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Outer.enter", "Outer.down", "Outer.up", "Outer.click", "Outer.exit"}));
    // A handler on the inner object takes the events from then on, and hover moves to it.
    log.clear();
    Rec(inner);
    MoveTo(Screen({0, 0}));
    Frames(1);
    Tap(Screen({0, 0}));
    // The pointer had left both boxes, so both are entered again, the inner one first. Press and
    // click stop at Inner and do not go on to Outer.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner.enter", "Outer.enter", "Inner.down", "Inner.up", "Inner.click"}));
}

TEST_F(UiEvents, DragStartsPastThresholdAndCancelsTheClick) {
    auto* a = Box("A", {0, 0}, {600, 600});
    Rec(a);
    events->pixelDragThreshold = 10;
    Vector2 from = Screen({0, 0});
    Drag(from, from + Vector2(6, 0), 3);  // under the threshold: a click
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.click"}));
    log.clear();
    Drag(from, from + Vector2(0, 40), 4);
    // Forty pixels pass the threshold of 10: one begin, then four drags for the four steps, and up
    // comes before end. There is no click, and no new enter because the pointer never left A.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.begin", "A.drag", "A.drag", "A.drag", "A.drag", "A.up", "A.end"}));
}

TEST_F(UiEvents, DraggingFromAButtonInsideADragHandlerGoesToTheDragHandler) {
    auto* list = Box("List", {0, 0}, {600, 600});
    Rec(list);
    Button* b = UI::CreateButton("Item", list->gameObject(), "x");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Vector2 c = *UI::ScreenCenter(b->gameObject());
    Drag(c, c + Vector2(0, 60), 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"List.enter", "List.begin", "List.drag", "List.drag", "List.drag", "List.end"}));
    // The button still took the press, which is why it ends up selected and the list logs no down
    // or up.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(UiEvents, EventTriggerCallsItsEntries) {
    auto* a = Box("A", {0, 0}, {200, 200});
    auto* trig = a->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trig->AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { seen.push_back("down"); });
    trig->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { seen.push_back("click"); });
    trig->AddListener(EventTriggerType::Select, [&](BaseEventData&) { seen.push_back("select"); });
    Tap(Screen({0, 0}));
    // The tap does not select this object, so the Select entry stays silent until the selection is
    // set directly below.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
    events->SetSelectedGameObject(a->gameObject());
    EXPECT_EQ(seen.back(), "select");
}
