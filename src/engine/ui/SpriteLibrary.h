#pragma once
// Generated sprites by resource path: the game registers its paths (a prefix with a resolver, or
// one exact path) and the library answers every lookup with a description the rasteriser draws.
// The longest registered prefix wins. Anything unregistered is a clearly marked placeholder
// (magenta and black checks) and logs one line per path.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class SpriteKind { Solid, RoundedRect, Circle, Coin, Diamond, Star, Crown, Badge, Icon, Cross, Play, Arrow, Placeholder };

struct SpriteDesc {
    std::string path;
    SpriteKind kind = SpriteKind::Solid;
    int width = 64, height = 64;  // native size in pixels (canvas units at scale 1)
    Color fill = Color::white();
    Color accent = Color::black();  // rim, highlight or glyph
    float cornerRadius = 0;
    bool shadow = false;
    // Nine-slice borders in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    bool placeholder = false;
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

class SpriteLibrary {
public:
    using Resolver = std::function<SpriteDesc(const std::string& path, const std::string& rest)>;

    // The description for a path; the same every run.
    static SpriteDesc Get(const std::string& path);
    static void Register(const std::string& prefix, Resolver resolver);
    // A fixed description for one exact path.
    static void Define(const std::string& path, SpriteDesc desc);
    // A stable hash of the path (FNV-1a), for hues and tests.
    static uint32_t Hash(const std::string& path);
    static Color HueColor(uint32_t hash, float saturation = 0.75f, float value = 0.95f);
};

// RGBA bytes, width * height * 4, row 0 at the bottom (the order GL uploads), edges antialiased.
std::vector<uint8_t> RasterizeSprite(const SpriteDesc& desc, int width, int height);

}  // namespace engine
