/*
 * Funnels the event system's handler interfaces into Fire, which invokes the entries whose kind
 * matches, in list order. Because the component implements every one of these interfaces, an
 * active trigger counts as a handler for each kind even when its list is empty. Events that bubble
 * therefore stop at its object and do not reach handlers on the parents.
 */
#pragma once
// Calls listeners for chosen pointer events on its object: a list of (event kind, callback).
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, Select, Deselect, InitializePotentialDrag, BeginDrag, EndDrag };

class EventTrigger : public Component,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public ISelectHandler, public IDeselectHandler {
public:
    // Several entries may share a kind. The callback sees the base type: pointer kinds really
    // carry a PointerEventData, which a listener can reach with static_cast, but Select and
    // Deselect are sent with a plain BaseEventData, where that cast would be invalid.
    struct Entry {
        EventTriggerType eventID;
        UIEvent<BaseEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds a callback for kind (one entry per call).
    void AddListener(EventTriggerType kind, std::function<void(BaseEventData&)> fn);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }

private:
    // The list size is read again at each step, so an entry that a callback adds for the same kind
    // runs in the same pass.
    void Fire(EventTriggerType kind, BaseEventData& e);
};

}  // namespace engine
