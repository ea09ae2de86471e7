#pragma once
// The update prompt: confirm starts the update, cancel goes on without it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace FrameWork {

class StartUpTipPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> confirm;
    engine::Ref<engine::Button> cancel;

    void OnConfirm();
    void OnCancel();

protected:
    void Awake() override;
};

}  // namespace FrameWork
