/*
 * Turns resource paths into sprite descriptions that are drawn rather than loaded from image
 * files. RegisterGameSprites ties each path prefix to a small function, which receives the whole
 * path and the part after the prefix and returns a SpriteDesc with shape, size and colours. The
 * colour is fixed by the prefix, taken from a colour code or a known word in the rest, or else
 * derived from a hash of the whole path, so a path looks the same on every use.
 */
#include "content/GameSprites.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/SpriteLibrary.h"

namespace {

using engine::Color;
using engine::SpriteDesc;
using engine::SpriteKind;
using engine::SpriteLibrary;

// Palette of the interface.
constexpr Color kPanel = Color(1, 1, 1, 0.95f);
const Color kHeader = Color::Hex(0x3A7BFF);
const Color kGreen = Color::Hex(0x2ECC71);
const Color kAmber = Color::Hex(0xFFB300);
const Color kPurple = Color::Hex(0x8E5CFF);
const Color kGrey = Color::Hex(0x9AA4B2);
const Color kCyan = Color::Hex(0x35D0F5);
const Color kStar = Color::Hex(0xFFD93B);

// The unsigned char parameter matters: std::tolower has undefined behaviour for negative values,
// which bytes of UTF-8 text can be in a plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
// A plain substring search. The word must be given in lower case, and it also matches inside
// longer words: "shadow" contains "ad".
bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

SpriteDesc Make(const std::string& path, SpriteKind k, int w, int h, Color fill, Color accent = Color::black()) {
    SpriteDesc d;
    d.path = path;
    d.kind = k;
    d.width = w;
    d.height = h;
    d.fill = fill;
    d.accent = accent;
    return d;
}

SpriteDesc Rounded(const std::string& path, Color fill, bool shadow) {
    SpriteDesc d = Make(path, SpriteKind::RoundedRect, 96, 96, fill);
    d.cornerRadius = 24;
    d.shadow = shadow;
    // 24 for the corner plus 8 for the shadow gives 32 on each side, which leaves 96 - 64 = 32 in
    // the middle to stretch.
    for (float& b : d.border) b = 32;  // corner plus shadow margin
    return d;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The first match wins, so the order of the tests decides for names with several words: "GoldStar"
// becomes a coin, because gold is tested before star.
SpriteDesc IconFor(const std::string& path, const std::string& rest) {
    std::string n = Lower(rest);
    if (Has(n, "coin") || Has(n, "gold") || Has(n, "jinbi")) return Make(path, SpriteKind::Coin, 64, 64, kAmber, Darker(kAmber, 0.72f));
    if (Has(n, "diamond") || Has(n, "zuanshi")) return Make(path, SpriteKind::Diamond, 64, 64, kCyan, Color(1, 1, 1, 0.85f));
    if (Has(n, "star") || Has(n, "xingxing")) return Make(path, SpriteKind::Star, 64, 64, kStar, Darker(kStar, 0.8f));
    if (Has(n, "arrow") || Has(n, "jiantou")) return Make(path, SpriteKind::Arrow, 64, 64, kAmber, Darker(kAmber, 0.62f));
    if (Has(n, "crown")) return Make(path, SpriteKind::Crown, 64, 64, kAmber, Darker(kAmber, 0.75f));
    if (Has(n, "close")) return Make(path, SpriteKind::Cross, 64, 64, kGrey, Color::white());
    if (Has(n, "play") || Has(n, "video") || Has(n, "ad")) return Make(path, SpriteKind::Play, 64, 64, kPurple, Color::white());
    Color c = SpriteLibrary::HueColor(SpriteLibrary::Hash(path));
    return Make(path, SpriteKind::Icon, 64, 64, c, Color::white());
}

SpriteDesc BadgeFor(const std::string& path, const std::string& rest) {
    std::string n = Lower(rest);
    Color c = SpriteLibrary::HueColor(SpriteLibrary::Hash(path));
    // A known word replaces the hashed hue. "Black iron" contains none of them and keeps the hue
    // of its path.
    if (Has(n, "bronze") || Has(n, "qingtong")) c = Color::Hex(0xCD7F32);
    else if (Has(n, "silver") || Has(n, "baiyin")) c = Color::Hex(0xC0C7D1);
    else if (Has(n, "gold") || Has(n, "huangjin")) c = Color::Hex(0xFFC53D);
    else if (Has(n, "platinum") || Has(n, "bojin")) c = Color::Hex(0x5FE0C8);
    else if (Has(n, "diamond") || Has(n, "zuanshi")) c = Color::Hex(0x4FA8FF);
    else if (Has(n, "king") || Has(n, "wangzhe") || Has(n, "master")) c = Color::Hex(0xB55CFF);
    return Make(path, SpriteKind::Badge, 96, 96, c, Color::white());
}

SpriteDesc ButtonFor(const std::string& path, const std::string& rest) {
    std::string n = Lower(rest);
    Color c = SpriteLibrary::HueColor(SpriteLibrary::Hash(path), 0.6f, 0.9f);
    // Here too the order counts: "Ad" alone is purple, but "GoldAd" would be amber.
    if (Has(n, "confirm") || Has(n, "green") || Has(n, "ok")) c = kGreen;
    else if (Has(n, "gold") || Has(n, "amber")) c = kAmber;
    else if (Has(n, "ad") || Has(n, "video") || Has(n, "purple")) c = kPurple;
    else if (Has(n, "close") || Has(n, "grey") || Has(n, "gray") || Has(n, "cancel")) c = kGrey;
    else if (Has(n, "blue")) c = kHeader;
    return Rounded(path, c, true);
}

}  // namespace

void RegisterGameSprites() {
    SpriteLibrary::Register("UI/Solid/", [](const std::string& p, const std::string& rest) {
        // "#2F74E8" parses to that blue; a rest that is no colour yields nothing and falls back to
        // the hashed hue.
        auto c = Color::Parse(rest);
        return Make(p, SpriteKind::Solid, 4, 4, c ? *c : SpriteLibrary::HueColor(SpriteLibrary::Hash(p)));
    });
    SpriteLibrary::Register("UI/Panel/", [](const std::string& p, const std::string&) { return Rounded(p, kPanel, true); });
    SpriteLibrary::Register("UI/Header/", [](const std::string& p, const std::string&) { return Rounded(p, kHeader, false); });
    SpriteLibrary::Register("UI/Button/", ButtonFor);
    auto circle = [](const std::string& p, const std::string& rest) {
        auto c = Color::Parse(rest);
        return Make(p, SpriteKind::Circle, 64, 64, c ? *c : SpriteLibrary::HueColor(SpriteLibrary::Hash(p)));
    };
    // Both prefixes share one function, yet a plain name can differ in hue between them, since the
    // hash covers the prefix as well.
    SpriteLibrary::Register("UI/Circle/", circle);
    SpriteLibrary::Register("UI/Round/", circle);
    SpriteLibrary::Register("UI/Icon/", IconFor);
    SpriteLibrary::Register("DuanWei/", BadgeFor);
    SpriteLibrary::Register("UnLock_Dw/Icon/", BadgeFor);
}
