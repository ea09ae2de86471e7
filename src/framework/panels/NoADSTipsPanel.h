#pragma once
// The box that tells the player no ad could be shown; it stays until its close button is pressed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class NoADSTipsPanel : public engine::Component {
public:
    static inline engine::Ref<NoADSTipsPanel> Ins;

    engine::Ref<engine::GameObject> root;
    // Refreshed to the current language each time the box shows.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> contentText;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void OnClickCloseBtn();
};
