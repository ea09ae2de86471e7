/*
 * Reads six or eight hex digits into one 32-bit number and splits that into the bytes of a Color.
 */
#include "engine/math/Color.h"

namespace engine {

std::optional<Color> Color::Parse(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        // Earlier digits move up four bits each time, so "ff" becomes 15 * 16 + 15 = 255, and
        // eight digits exactly fill v.
        v = v * 16 + uint32_t(d);
    }
    if (t.size() == 6) return Hex(v);
    return Color{float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
}

}  // namespace engine
