#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> all;
    return all;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& all = Systems();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<EventSystem>& r) { return !r; }), all.end());
    World* w = World::CurrentOrNull();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && &(*it)->gameObject()->world() == w) return it->get();
    return nullptr;
}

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

void EventSystem::OnEnable() {
    auto& all = Systems();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; }), all.end());
    all.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Pointers in flight end here: nothing keeps a press or a drag across a disable.
    pointers_.clear();
}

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

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    Vector2 pos = it != pointers_.end() ? it->second.data.position : Input::mousePosition();
    return RaycastTop(pos) != nullptr;
}

void EventSystem::Refresh(Pointer& p) {
    p.data.pointerEnter = p.enter.get();
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
    p.data.used = false;
}

void EventSystem::UpdateHover(Pointer& p, GameObject* over) {
    if (over == p.enter.get() && (over || p.hovered.empty())) return;
    std::vector<GameObject*> chain;
    for (GameObject* g = over; g; g = g->parent()) chain.push_back(g);
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    auto old = p.hovered;
    p.enter = over;
    Refresh(p);
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !inChain(g))
            Execute<IPointerExitHandler>(g, p.data, [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
    p.hovered.clear();
    for (GameObject* g : chain) {
        bool was = std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) Execute<IPointerEnterHandler>(g, p.data, [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
        p.hovered.emplace_back(g);
    }
}

void EventSystem::HandleMove(Pointer& p, Vector2 pos) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* over = RaycastTop(pos);
    p.data.pointerCurrentRaycast = over;
    UpdateHover(p, over);
    if (!p.down || p.data.delta.sqrMagnitude() <= 0) return;  // drags need movement
    GameObject* drag = p.drag.get();
    if (drag && !p.data.dragging) {
        float t = float(pixelDragThreshold);
        if (!p.data.useDragThreshold || (pos - p.data.pressPosition).sqrMagnitude() >= t * t) {
            Refresh(p);
            Execute<IBeginDragHandler>(drag, p.data, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
            p.data.dragging = true;
            // A drag is never also a click, even on an object that handles both.
            p.data.eligibleForClick = false;
            // A drag takes the gesture away from what was pressed.
            if (GameObject* press = p.press.get(); press && press != drag) {
                Refresh(p);
                Execute<IPointerUpHandler>(press, p.data, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
                p.data.eligibleForClick = false;
                p.press = nullptr;
                p.rawPress = nullptr;
            }
        }
    }
    if (p.data.dragging && (drag = p.drag.get())) {
        Refresh(p);
        Execute<IDragHandler>(drag, p.data, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
    }
}

void EventSystem::HandleDown(Pointer& p, Vector2 pos) {
    p.down = true;
    p.data.pressPosition = pos;
    p.data.delta = {};
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    GameObject* over = p.data.pointerCurrentRaycast;
    p.data.pointerPressRaycast = over;
    // Pressing elsewhere than the selection clears it (a selectable pressed selects itself).
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
    Refresh(p);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, p.data, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    if (pressed && pressed == p.data.pointerPress && now - p.data.clickTime < 0.3) ++p.data.clickCount;
    else p.data.clickCount = 1;
    p.data.clickTime = now;
    p.press = pressed;
    p.rawPress = over;
    p.drag = GetEventHandler<IDragHandler>(over);
    if (GameObject* d = p.drag.get()) {
        Refresh(p);
        Execute<IInitializePotentialDragHandler>(d, p.data, [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
    }
}

void EventSystem::HandleUp(Pointer& p, Vector2) {
    Refresh(p);
    GameObject* press = p.press.get();
    if (press) Execute<IPointerUpHandler>(press, p.data, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    GameObject* over = p.data.pointerCurrentRaycast;
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    press = p.press.get();
    if (press && press == clickHandler && p.data.eligibleForClick) {
        Refresh(p);
        Execute<IPointerClickHandler>(press, p.data, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    }
    if (p.data.dragging && p.drag) {
        Refresh(p);
        ExecuteHierarchy<IDropHandler>(over, p.data, [](IDropHandler& h, PointerEventData& e) { h.OnDrop(e); });
    }
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    if (p.data.dragging && p.drag) {
        Refresh(p);
        Execute<IEndDragHandler>(p.drag.get(), p.data, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    }
    p.data.dragging = false;
    p.drag = nullptr;
    p.down = false;
    Refresh(p);
}

void EventSystem::Process() {
    UILayout::UpdateAll();
    std::vector<PointerEvent> events = Input::pointerEvents();
    for (const auto& e : events) {
        Pointer& p = pointers_[e.pointerId];
        p.data.pointerId = e.pointerId;
        if (!IsAlive(this) || !isActiveAndEnabled()) return;
        switch (e.phase) {
            case PointerPhase::Move:
                HandleMove(p, e.position);
                break;
            case PointerPhase::Down:
                HandleMove(p, e.position);
                if (!p.down) HandleDown(p, e.position);
                break;
            case PointerPhase::Up:
                HandleMove(p, e.position);
                if (p.down) HandleUp(p, e.position);
                // A finger that lifts leaves whatever it was over.
                if (e.pointerId != 0) UpdateHover(p, nullptr);
                break;
        }
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.sqrMagnitude() > 0) {
        Pointer& p = pointers_[0];
        Refresh(p);
        p.data.scrollDelta = wheel;
        GameObject* over = RaycastTop(p.data.position);
        ExecuteHierarchy<IScrollHandler>(over, p.data, [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
        p.data.scrollDelta = {};
    }
}

}  // namespace engine
