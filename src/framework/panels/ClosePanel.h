#pragma once
// Put on a panel's close control: a pointer going down on it closes the control's parent panel.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class ClosePanel : public engine::MonoBehaviour, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
};
