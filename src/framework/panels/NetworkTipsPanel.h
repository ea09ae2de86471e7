#pragma once
// Watches network reachability and, after more than 10 seconds in one stretch without network,
// shows its notice box once. The box's only button quits the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace FrameWork {

class NetworkTipsPanel : public engine::MonoBehaviour {
public:
    // The notice box, inactive until shown.
    engine::Ref<engine::GameObject> root;

    // The box's button (bound by name as "OnClickCloseBtn" too): ends the run.
    void OnClickCloseBtn();

    bool IsShowBox() const { return isShowBox; }
    float NoNetWorkTime() const { return noNetWorkTime; }
    std::string Describe() const override;

    // Seconds without network after which the box shows (strictly more).
    static constexpr float kShowAfterSeconds = 10.0f;

protected:
    void Awake() override;
    void Start() override {}
    void Update() override;

private:
    bool isShowBox = false;
    float noNetWorkTime = 0;
    bool counting_ = false;  // inside a stretch without network: it was logged already
};

}  // namespace FrameWork
