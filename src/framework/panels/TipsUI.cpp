/*
 * Both buttons lead to ButtonClick, which tells them apart by object name, so renaming "Close" or
 * "Button" would leave a press without effect. Closing goes through UIMgr, which hides the dialog
 * and keeps it for reuse with new data.
 */
#include "framework/panels/TipsUI.h"

#include "framework/widgets/EventListen.h"
#include "framework/panels/UIMgr.h"

void TipsUI::Start() {
    for (engine::GameObject* b : {closeBtn.get(), sureBtn.get()})
        if (b) FrameWork::EventListen::GetEventListen(b)->onClick.Add(this, &TipsUI::ButtonClick);
}

void TipsUI::ButtonClick(engine::GameObject* obj, engine::BaseEventData*) {
    if (!obj) return;
    if (obj->name() == "Close") {
        Close();
    } else if (obj->name() == "Button") {
        if (buttonSureDelegate) {
            auto action = buttonSureDelegate;  // the callback may close the dialog and drop itself
            action();
        } else {
            Close();
        }
    }
}

void TipsUI::Close() {
    UIMgr::Instance()->CloseUI(gameObject(), true);
    buttonSureDelegate = nullptr;
}

void TipsUI::SetData(const std::string& str, std::function<void()> btnDelegate) {
    if (engine::Text* t = contentText.get()) t->SetText(str);
    // Replaces the action of an earlier use; an empty function makes the sure button just close.
    buttonSureDelegate = std::move(btnDelegate);
}
