#pragma once
// Blinks a rendered thing on and off every timeDistance seconds. The renderer is any component
// whose enabled flag shows it (a mesh renderer, or an interface graphic); by default the first
// graphic of its own object.
#include "engine/core/Component.h"

class SparkleAnim : public engine::Component {
public:
    float timeDistance = 0.3f;
    engine::Ref<engine::Component> rendererSelf;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }
    void Blink();
};
