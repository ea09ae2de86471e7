#pragma once
// The scene's directional light: it shines along its transform's forward axis. The first enabled
// one lights every lit material; without one a soft default light from above stands in.
#include "engine/core/Component.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 0.6f;
    Color ambientLight{0.45f, 0.46f, 0.5f, 1.0f};

    // What the device lights with.
    DirectionalLight ToDirectional() const;
    // The first enabled light's, or the default.
    static DirectionalLight Current();

    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }
};

}  // namespace engine
