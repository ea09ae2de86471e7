/*
 * Looks up sprites by path after the game's rules are registered and compares the kind, fill and
 * corners that come back. Words in the path choose the look, while a "#" colour in a path is used
 * as the fill itself. An icon word without a rule still gets a usable, repeatable look.
 */
#include "content/GameSprites.h"

#include <gtest/gtest.h>

#include "engine/ui/SpriteLibrary.h"

using engine::Color;
using engine::SpriteKind;
using engine::SpriteLibrary;

// The game's looks by path: the palette's colours, the panels' corners and the icons' kinds.
TEST(GameSprites, PathsGiveThePaletteAndTheIconKinds) {
    // The rules must be in the library before the first lookup below, since Get answers from them.
    RegisterGameSprites();
    const struct {
        const char* path;
        SpriteKind kind;
        Color fill;
    } rows[] = {
        {"UI/Icon/Coin", SpriteKind::Coin, Color::Hex(0xFFB300)},
        {"UI/Icon/Diamond", SpriteKind::Diamond, Color::Hex(0x35D0F5)},
        {"UI/Icon/Crown", SpriteKind::Crown, Color::Hex(0xFFB300)},
        {"UI/Button/Confirm", SpriteKind::RoundedRect, Color::Hex(0x2ECC71)},
        {"UI/Button/Ad", SpriteKind::RoundedRect, Color::Hex(0x8E5CFF)},
        {"UI/Button/Grey", SpriteKind::RoundedRect, Color::Hex(0x9AA4B2)},
        {"UI/Header/Tab", SpriteKind::RoundedRect, Color::Hex(0x3A7BFF)},
        {"UI/Solid/#3A7BFF", SpriteKind::Solid, Color::Hex(0x3A7BFF)},
        {"UI/Circle/#F2D27A", SpriteKind::Circle, Color::Hex(0xF2D27A)},
        {"DuanWei/silver", SpriteKind::Badge, Color::Hex(0xC0C7D1)},
        {"UnLock_Dw/Icon/Bronze", SpriteKind::Badge, Color::Hex(0xCD7F32)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        auto d = SpriteLibrary::Get(r.path);
        EXPECT_FALSE(d.placeholder);
        // Kind and fill are both needed: coin and crown share one gold, so colour alone could not
        // tell them apart.
        EXPECT_EQ(d.kind, r.kind);
        EXPECT_EQ(d.fill, r.fill);
    }
    auto panel = SpriteLibrary::Get("UI/Panel/Settings");
    EXPECT_EQ(panel.kind, SpriteKind::RoundedRect);
    EXPECT_EQ(panel.cornerRadius, 24);
    EXPECT_TRUE(panel.shadow);
    EXPECT_NEAR(panel.fill.a, 0.95f, 1e-5f);
    // An icon of no known word keeps one hue every run.
    EXPECT_EQ(SpriteLibrary::Get("UI/Icon/Wrench").fill, SpriteLibrary::Get("UI/Icon/Wrench").fill);
    // Coin, diamond and crown have kinds of their own; other icon words fall back to the general
    // one.
    EXPECT_EQ(SpriteLibrary::Get("UI/Icon/Wrench").kind, SpriteKind::Icon);
}
