#include "framework/panels/ClosePanel.h"

#include "engine/core/GameObject.h"
#include "framework/panels/UIMgr.h"

void ClosePanel::OnPointerDown(engine::PointerEventData&) {
    // The direct parent, not this object: the control sits on the panel's root.
    UIMgr::Instance()->CloseUI(gameObject()->parent(), true);
}
