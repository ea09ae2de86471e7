/*
 * Registers a light with the scene registry when it is enabled, and copies its colours, intensity
 * and forward axis into the plain values a device lights with.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/SceneRegistry.h"

namespace engine {

void Light::OnEnable() { SceneRegistry<Light>::Add(this); }

DirectionalLight Light::ToDirectional() const {
    DirectionalLight d;
    d.direction = transform()->forward();
    d.color = color;
    d.intensity = intensity;
    d.ambient = ambientLight;
    return d;
}

DirectionalLight Light::Current() {
    auto lights = SceneRegistry<Light>::Live();
    return lights.empty() ? DirectionalLight{} : lights.front()->ToDirectional();
}

}  // namespace engine
