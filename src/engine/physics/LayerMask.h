#pragma once
// Layers by name (32 of them, as project settings) and masks of layers for queries and cameras.
// Layer 0 is "Default", 2 "Ignore Raycast" (left out of the default query mask), 4 "Water",
// 5 "UI"; the game names the others it uses with SetLayerName at start-up.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;

    // -1 for a name no layer carries.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer or an index out of range.
    static std::string LayerToName(int layer);
    // Names a layer; false (and a log line) for an index out of 0..31.
    static bool SetLayerName(int layer, const std::string& name);
    // The mask of the named layers; unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string> names);
    template <class... S> static int GetMask(const S&... names) { return GetMask({std::string(names)...}); }
    // Back to the built-in names only (tests).
    static void ResetNames();

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0; }

    int value = 0;
};

}  // namespace engine
