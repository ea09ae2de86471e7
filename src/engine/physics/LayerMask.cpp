/*
 * Keeps one table of layer names for the whole process, which SetLayerName writes and the lookups
 * scan. GetMask goes through NameToLayer and sets one bit per layer found. A mask holds bits, not
 * names, so one built before a rename keeps its old layers.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount> BuiltIn() {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static auto names = BuiltIn();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = Names();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[size_t(layer)];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("layer ", layer, " out of 0..31 for \"", name, "\"");
        return false;
    }
    Names()[size_t(layer)] = name;
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // "Default" and "Water" give 1 | 16 = 17 with the built-in names.
    int mask = 0;
    for (auto& name : names) {
        int l = NameToLayer(name);
        if (l < 0)
            Log::Warn("no layer named \"", name, "\"");
        else
            mask |= 1 << l;
    }
    return mask;
}

void LayerMask::ResetNames() { Names() = BuiltIn(); }

}  // namespace engine
