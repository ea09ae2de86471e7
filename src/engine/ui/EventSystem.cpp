/*
 * Turns the frame's queued pointer events into handler calls on interface objects. Process lays
 * out the UI, then runs each event through HandleMove first, so position, raycast and hover are
 * fresh before HandleDown or HandleUp acts on them. Each pointer id has a shared record that
 * carries press, drag and click state from one event to the next. Refresh copies the record's
 * handles into the event data before handlers are called. After a call that may disable the
 * system, the code tests the record's ended flag before going on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
// Kept in the order systems were enabled, the newest at the back; current() relies on that order.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> all;
    return all;
}
}  // namespace

// Walks from the newest entry back and takes the first active one in the current world. Disabled
// systems stay listed but are skipped: with A then B enabled, turning B off makes A current again.
// Returns null when none qualifies.
EventSystem* EventSystem::current() {
    auto& all = Systems();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<EventSystem>& r) { return !r; }), all.end());
    World* w = World::CurrentOrNull();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && &(*it)->gameObject()->world() == w) return it->get();
    return nullptr;
}

// The callbacks hold a handle, not this, because the world may run them after the component is
// gone. The current() test leaves the work to one system when several are enabled.
void EventSystem::Awake() {
    Ref<EventSystem> self(this);
    World& w = gameObject()->world();
    w.AddSystem(FramePhase::Input, [self] {
        if (self && self->isActiveAndEnabled() && current() == self.get()) self->Process();
    });
    // Layout again once the frame's code has run, so positions read after a frame are current.
    w.AddSystem(FramePhase::LateUpdate, [self] {
        if (self && self->isActiveAndEnabled() && current() == self.get()) UILayout::UpdateAll();
    });
}

// Removing its own old entry first means a system enabled again moves to the back and is listed
// once.
void EventSystem::OnEnable() {
    auto& all = Systems();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; }), all.end());
    all.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Pointers in flight end here: nothing keeps a press or a drag across a disable. A record
    // still in use by the event being handled lives on until that call returns.
    for (auto& [id, p] : pointers_) p->ended = true;
    // Only the pointer records go; selected_ is not touched here, so the selection outlasts a
    // disable.
    pointers_.clear();
}

// Creates the record the first time an id is seen. The caller must hold the returned share while
// it uses the record, since OnDisable may empty the map meanwhile.
std::shared_ptr<EventSystem::Pointer> EventSystem::Record(int pointerId) {
    auto& p = pointers_[pointerId];
    if (!p) p = std::make_shared<Pointer>();
    return p;
}

// While the two handlers run, selecting_ makes nested calls return at once, so OnSelect or
// OnDeselect cannot change the selection. OnDeselect still sees the old object as selected;
// OnSelect sees the new one.
void EventSystem::SetSelectedGameObject(GameObject* obj) {
    if (selecting_ || selected_.get() == obj) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    BaseEventData data;
    if (old) Execute<IDeselectHandler>(old, data, [](IDeselectHandler& h, BaseEventData& e) { h.OnDeselect(e); });
    selected_ = obj;
    if (obj) Execute<ISelectHandler>(obj, data, [](ISelectHandler& h, BaseEventData& e) { h.OnSelect(e); });
    selecting_ = false;
}

GameObject* EventSystem::RaycastTop(Vector2 pos) const { return UI::HitTest(pos); }

// Casts a fresh ray from the pointer's last position. An id without a record falls back to the
// mouse position.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    Vector2 pos = it != pointers_.end() ? it->second->data.position : Input::mousePosition();
    return RaycastTop(pos) != nullptr;
}

// A handle whose object is gone gives null here. Clearing used lets each dispatch start
// unconsumed.
void EventSystem::Refresh(Pointer& p) {
    p.data.pointerEnter = p.enter.get();
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerCurrentRaycast = p.currentRaycast.get();
    p.data.pointerPressRaycast = p.pressRaycast.get();
    p.data.used = false;
}

void EventSystem::UpdateHover(Pointer& p, GameObject* over) {
    // Null equals null also when the entered object has died; its parents may still be in hovered
    // and need their exit, hence the second test.
    if (over == p.enter.get() && (over || p.hovered.empty())) return;
    std::vector<GameObject*> chain;
    // The chain holds the hit object and all its parents. Moving from a button to the panel that
    // contains it sends exit to the button alone, and the panel gets no second enter.
    for (GameObject* g = over; g; g = g->parent()) chain.push_back(g);
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    auto old = p.hovered;
    p.enter = over;
    Refresh(p);
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !inChain(g) && !p.ended) {
            Refresh(p);
            Execute<IPointerExitHandler>(g, p.data, [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
        }
    // The chain is kept as handles: an exit handler may end the scene under the pointer.
    std::vector<Ref<GameObject>> entered(chain.begin(), chain.end());
    // Rebuilt one object at a time, so hovered lists just the objects that are still alive when
    // reached.
    p.hovered.clear();
    for (auto& r : entered) {
        GameObject* g = r.get();
        if (!g || p.ended) continue;
        bool was = std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& o) { return o.get() == g; });
        if (!was) {
            Refresh(p);
            Execute<IPointerEnterHandler>(g, p.data, [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
        }
        p.hovered.push_back(r);
    }
}

void EventSystem::HandleMove(Pointer& p, Vector2 pos) {
    // Must come before position is overwritten, as the delta is measured from the previous event.
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* over = RaycastTop(pos);
    p.currentRaycast = over;
    UpdateHover(p, over);
    if (p.ended || !p.down || p.data.delta.sqrMagnitude() <= 0) return;  // drags need movement
    GameObject* drag = p.drag.get();
    if (drag && !p.data.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a pointer 6 across and 8 up
        // from the press gives 36 + 64 = 100, which reaches 100 and starts the drag.
        float t = float(pixelDragThreshold);
        if (!p.data.useDragThreshold || (pos - p.data.pressPosition).sqrMagnitude() >= t * t) {
            Refresh(p);
            Execute<IBeginDragHandler>(drag, p.data, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
            if (p.ended) return;
            // Set after the call, so OnBeginDrag still reads dragging as false.
            p.data.dragging = true;
            // A drag is never also a click, even on an object that handles both.
            p.data.eligibleForClick = false;
            // A drag takes the gesture away from what was pressed.
            if (GameObject* press = p.press.get(); press && press != drag) {
                // The pressed object gets its up event now; clearing press afterwards keeps
                // HandleUp from sending a second one.
                Refresh(p);
                Execute<IPointerUpHandler>(press, p.data, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
                if (p.ended) return;
                p.data.eligibleForClick = false;
                p.press = nullptr;
                p.rawPress = nullptr;
            }
        }
    }
    // Reads the handle again because OnBeginDrag may have destroyed the object. The move that
    // starts a drag also sends its first OnDrag.
    if (p.data.dragging && (drag = p.drag.get()) && !p.ended) {
        Refresh(p);
        Execute<IDragHandler>(drag, p.data, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
    }
}

// Relies on currentRaycast, which the HandleMove call just before it in Process has set for this
// position.
void EventSystem::HandleDown(Pointer& p, Vector2 pos) {
    p.down = true;
    p.data.pressPosition = pos;
    p.data.delta = {};
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    // Reset at each press. OnInitializePotentialDrag, sent at the end of this method, may clear it
    // so that the first movement starts the drag.
    p.data.useDragThreshold = true;
    Ref<GameObject> over = p.currentRaycast;
    p.pressRaycast = over;
    // Pressing elsewhere than the selection clears it (a selectable pressed selects itself).
    if (GetEventHandler<ISelectHandler>(over.get()) != selected_.get()) SetSelectedGameObject(nullptr);
    if (p.ended) return;
    // A press on what took the previous one, soon after it, counts as one more click.
    double now = Time::unscaledTime();
    GameObject* target = GetEventHandler<IPointerDownHandler>(over.get());
    if (!target) target = GetEventHandler<IPointerClickHandler>(over.get());
    // The interval runs from the previous press, not the first: presses on one button at 1.0, 1.2
    // and 1.4 count 1, 2, 3, and another at 1.8 starts again at 1.
    if (target && target == p.lastPress.get() && now - p.data.clickTime < 0.3) ++p.data.clickCount;
    else p.data.clickCount = 1;
    p.data.clickTime = now;
    Refresh(p);
    Ref<GameObject> pressed = ExecuteHierarchy<IPointerDownHandler>(over.get(), p.data, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    if (p.ended) return;
    // An object that handles clicks but not presses is still recorded, or HandleUp would have
    // nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over.get());
    p.press = pressed;
    p.lastPress = pressed;
    p.rawPress = over;
    p.drag = GetEventHandler<IDragHandler>(over.get());
    if (GameObject* d = p.drag.get()) {
        Refresh(p);
        Execute<IInitializePotentialDragHandler>(d, p.data, [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
    }
}

// The order is up, click, drop, end drag. State is cleared between and after these calls so that
// each handler can still read what it needs.
void EventSystem::HandleUp(Pointer& p, Vector2) {
    Refresh(p);
    GameObject* press = p.press.get();
    if (press) Execute<IPointerUpHandler>(press, p.data, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    if (p.ended) return;
    // Compares handlers, not the objects hit: pressing a button's label and releasing on its icon
    // is still a click if both lead up to the same handler.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(p.currentRaycast.get());
    press = p.press.get();
    if (press && press == clickHandler && p.data.eligibleForClick) {
        Refresh(p);
        Execute<IPointerClickHandler>(press, p.data, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
        if (p.ended) return;
    }
    if (p.data.dragging && p.drag) {
        Refresh(p);
        // Goes to what lies under the pointer, while pointerDrag still names the object being
        // dropped.
        ExecuteHierarchy<IDropHandler>(p.currentRaycast.get(), p.data, [](IDropHandler& h, PointerEventData& e) { h.OnDrop(e); });
        if (p.ended) return;
    }
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    p.pressRaycast = nullptr;
    // By now the press fields are null, but dragging and pointerDrag hold until OnEndDrag has
    // returned.
    if (p.data.dragging && p.drag) {
        Refresh(p);
        Execute<IEndDragHandler>(p.drag.get(), p.data, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
        if (p.ended) return;
    }
    p.data.dragging = false;
    p.drag = nullptr;
    p.down = false;
    Refresh(p);
}

void EventSystem::Process() {
    UILayout::UpdateAll();
    // A copy, so the list being walked stays the same whatever the handlers do.
    std::vector<PointerEvent> events = Input::pointerEvents();
    // Handles to this system and to the record in use: a handler may turn the system off (which
    // drops the records) or end the scene it lives in.
    Ref<EventSystem> self(this);
    for (const auto& e : events) {
        if (!self || !isActiveAndEnabled()) return;
        std::shared_ptr<Pointer> rec = Record(e.pointerId);
        Pointer& p = *rec;
        p.data.pointerId = e.pointerId;
        switch (e.phase) {
            case PointerPhase::Move:
                HandleMove(p, e.position);
                break;
            case PointerPhase::Down:
                HandleMove(p, e.position);
                // A second Down without an Up between them counts as movement only.
                if (!p.down) HandleDown(p, e.position);
                break;
            case PointerPhase::Up:
                HandleMove(p, e.position);
                if (p.down) HandleUp(p, e.position);
                // A finger that lifts leaves whatever it was over.
                if (e.pointerId != 0 && !p.ended) UpdateHover(p, nullptr);
                break;
        }
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.sqrMagnitude() > 0 && self && isActiveAndEnabled()) {
        std::shared_ptr<Pointer> rec = Record(0);
        Pointer& p = *rec;
        // What is under the cursor now, not what was there at the last move.
        p.currentRaycast = RaycastTop(p.data.position);
        Refresh(p);
        // Set for this one dispatch and zeroed after it, so later events on pointer 0 do not carry
        // an old scroll amount.
        p.data.scrollDelta = wheel;
        ExecuteHierarchy<IScrollHandler>(p.currentRaycast.get(), p.data, [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
        p.data.scrollDelta = {};
    }
}

}  // namespace engine
