#pragma once
// The 5-to-1 countdown shown while the player stands on the ring about to sink: one number a
// second, each popping in, hidden once the count leaves 5..1.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class Text; }

class GameSceneTimerAnim : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }

    // The picture for the time left: 0 for 5.x s ... 4 for 1.x s, -1 otherwise.
    static int IndexFor(float retainTime);
    void PictureStep();
    void PopStep();

    engine::Ref<engine::Text> curTimerImg;
    int curTimerIndex = -1;
};
