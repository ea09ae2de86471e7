#pragma once
// The failure notice: retry runs the whole update again, cancel goes on with the files there are.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace FrameWork {

class StartUpFailPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> retry;
    engine::Ref<engine::Button> cancel;

    void OnRetry();
    void OnCancel();

protected:
    void Awake() override;
};

}  // namespace FrameWork
