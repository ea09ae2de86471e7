#pragma once
// Turns the pointer events of one object into callbacks that code attaches at run time, and
// repeats a press-and-hold report every frame while the pointer is held.
//
//   FrameWork::EventListen::GetEventListen(button)->onClick.Add(this, &TipsUI::ButtonClick);
//
// A click is reported with the object that was hit (a button's label reports the button).
// Handlers added with a behaviour as target drop out when it dies.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventTrigger.h"
#include "base/Delegate.h"

namespace FrameWork {

class EventListen : public engine::EventTrigger {
public:
    // Event data is null for selection reports.
    using ActionDelegate = Delegate<void(engine::GameObject* gameObject, engine::BaseEventData* eventData)>;
    using TouchDelegate = Delegate<void(engine::GameObject* gameObject, bool isTouch, engine::BaseEventData* eventData)>;

    ActionDelegate onClick;
    ActionDelegate onDown;
    ActionDelegate onEnter;
    ActionDelegate onExit;
    ActionDelegate onUp;
    ActionDelegate onSelect;
    ActionDelegate onUpdateSelect;  // each frame while the object is selected
    ActionDelegate onDrag;
    TouchDelegate onTouch;          // true on press and on every held frame, false on release or exit

    bool isTouch = false;
    // Seconds the listener has run (the frames it ran in); never reset.
    float tickCount = 0;
    static constexpr float UpdateTick = 0.05f;

    // The object's listener, added when it has none.
    static EventListen* GetEventListen(engine::GameObject* gameObject);

    // The event of the last press or release, as it was then (objects that died since read null).
    engine::PointerEventData pointerEventData() const;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnUpdateSelected();

    void Update() override;

private:
    // The stored event keeps handles, not raw pointers, to the objects it names.
    struct StoredEvent {
        engine::PointerEventData data;
        engine::Ref<engine::GameObject> enter, press, rawPress, drag, currentRaycast, pressRaycast;
    };
    void Store(const engine::PointerEventData& e);
    StoredEvent stored_;
};

}  // namespace FrameWork
