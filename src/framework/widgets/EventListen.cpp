/*
 * Passes pointer and selection events on to the delegates attached to this listener. A press sets
 * isTouch and a release or exit clears it; while it is set, Update repeats onTouch with a copy of
 * the stored event. Update also compares the event system's selected object with its own to raise
 * the selection report.
 */
#include "framework/widgets/EventListen.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace FrameWork {

EventListen* EventListen::GetEventListen(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    // Repeated calls share one listener, so handlers from different callers gather on it.
    if (auto* l = gameObject->GetComponent<EventListen>()) return l;
    return gameObject->AddComponent<EventListen>();
}

void EventListen::Store(const engine::PointerEventData& e) {
    stored_.data = e;
    // The copy above still holds raw pointers that may outlive their objects; these six handles
    // replace them when the event is read back.
    stored_.enter = e.pointerEnter;
    stored_.press = e.pointerPress;
    stored_.rawPress = e.rawPointerPress;
    stored_.drag = e.pointerDrag;
    stored_.currentRaycast = e.pointerCurrentRaycast;
    stored_.pressRaycast = e.pointerPressRaycast;
}

engine::PointerEventData EventListen::pointerEventData() const {
    engine::PointerEventData d = stored_.data;
    d.pointerEnter = stored_.enter.get();
    d.pointerPress = stored_.press.get();
    d.rawPointerPress = stored_.rawPress.get();
    d.pointerDrag = stored_.drag.get();
    d.pointerCurrentRaycast = stored_.currentRaycast.get();
    d.pointerPressRaycast = stored_.pressRaycast.get();
    return d;
}

void EventListen::OnPointerClick(engine::PointerEventData& e) {
    if (!onClick) return;
    GameObject* hit = e.pointerCurrentRaycast;
    if (!hit) return;  // nothing under the pointer: nothing to report
    // A tap on a button's label counts as a tap on the button.
    GameObject* parent = hit->parent();
    // Only a text directly under a button is redirected; one nested deeper is reported as itself.
    if (hit->GetComponent<engine::Text>() && parent && parent->GetComponent<engine::Button>()) {
        onClick.Invoke(parent, &e);
        return;
    }
    onClick.Invoke(hit, &e);
}

void EventListen::OnPointerDown(engine::PointerEventData& e) {
    // Runs before the state changes: an onDown handler still finds the earlier event in
    // pointerEventData(), while onTouch handlers find this one.
    if (onDown) onDown.Invoke(gameObject(), &e);
    isTouch = true;
    Store(e);
    if (onTouch) onTouch.Invoke(gameObject(), true, &e);
}

void EventListen::OnPointerUp(engine::PointerEventData& e) {
    if (onUp) onUp.Invoke(gameObject(), &e);
    // From here pointerEventData() describes the release, no longer the press.
    Store(e);
    isTouch = false;
    if (onTouch) onTouch.Invoke(gameObject(), false, &e);
}

void EventListen::OnPointerEnter(engine::PointerEventData& e) {
    if (onEnter) onEnter.Invoke(gameObject(), &e);
}

void EventListen::OnPointerExit(engine::PointerEventData& e) {
    if (onExit) onExit.Invoke(gameObject(), &e);
    // Leaving the object ends the hold even if the pointer is still down. The false report goes
    // out without a press too, and a later release sends another, so handlers must accept repeats.
    isTouch = false;
    if (onTouch) onTouch.Invoke(gameObject(), false, &e);
}

void EventListen::OnDrag(engine::PointerEventData& e) {
    if (onDrag) onDrag.Invoke(gameObject(), &e);
}

void EventListen::OnSelect(engine::BaseEventData&) {
    if (onSelect) onSelect.Invoke(gameObject(), nullptr);
}

void EventListen::OnUpdateSelected() {
    if (onUpdateSelect) onUpdateSelect.Invoke(gameObject(), nullptr);
}

void EventListen::Update() {
    // The toolkit has no per-frame selection event; the listener raises it itself.
    if (auto* es = engine::EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        OnUpdateSelected();
    // UpdateTick is a threshold on total running time, not an interval. At 0.02 s a frame the
    // counter reads 0, 0.02, 0.04, 0.06, so repeats can start in the fourth Update and then come
    // each frame.
    if (isTouch && onTouch && tickCount > UpdateTick) {
        // Handlers get the address of this local, valid only during the call.
        engine::PointerEventData d = pointerEventData();
        onTouch.Invoke(gameObject(), true, &d);
    }
    tickCount += engine::Time::deltaTime();
}

}  // namespace FrameWork
