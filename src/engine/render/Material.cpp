/*
 * Answers colour access by property name and packs a material into the plain parameters of a draw.
 */
#include "engine/render/Material.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
void WarnUnknown(const std::string& property) {
    static std::set<std::string> seen;
    if (seen.insert(property).second) Log::Warn("Material: no colour property ", property);
}
}  // namespace

void Material::SetColor(const std::string& property, Color c) {
    if (HasProperty(property)) color = c;
    else WarnUnknown(property);
}

Color Material::GetColor(const std::string& property) const {
    if (HasProperty(property)) return color;
    WarnUnknown(property);
    return Color::white();
}

MaterialParams Material::Params() const {
    MaterialParams p;
    p.color = color;
    // A borrowed pointer: the texture must stay alive while the params are in use.
    p.texture = mainTexture.get();
    p.lit = lit;
    // An alpha of 0.5 is enough to blend, even with the flag off.
    p.transparent = transparent || color.a < 1.0f;
    p.doubleSided = doubleSided;
    return p;
}

}  // namespace engine
