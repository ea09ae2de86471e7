#pragma once
// The confirm dialog: a message, a close button (object "Close") and a sure button (object
// "Button") whose callback runs while the dialog stays open; without a callback the sure
// button closes it. Closing drops the callback.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class TipsUI : public FrameWork::BaseUI {
public:
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> sureBtn;
    engine::Ref<engine::Text> contentText;
    std::function<void()> buttonSureDelegate;

    void SetData(const std::string& str, std::function<void()> btnDelegate);
    void ButtonClick(engine::GameObject* obj, engine::BaseEventData* eventData);
    void Close() override;

    void Start() override;
};
