#pragma once
// How a renderer shades its mesh: a colour property ("_Color"), an optional texture, lit or flat,
// opaque or blended. Renderers share materials; MeshRenderer::materials() gives a renderer its own
// copies so that a tint on one car leaves the others alone.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(Color c, bool lit = true) : color(c), lit(lit) {}

    std::string name;
    Color color = Color::white();  // "_Color"
    std::shared_ptr<Texture> mainTexture;
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;

    // Colour properties by shader name. Only "_Color" exists; others read as white and log once.
    void SetColor(const std::string& property, Color c);
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return property == "_Color"; }

    MaterialParams Params() const;
};

}  // namespace engine
