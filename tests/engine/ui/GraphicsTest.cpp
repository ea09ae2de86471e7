/*
 * Checks what the UI draws, mainly by building the draw list and inspecting the items of one
 * graphic. ItemsOf rebuilds the list on each call, so a test can change an image or text and read
 * the effect at once. Other tests go to the parts behind the drawing: markup parsing, glyph
 * effects, text measuring, sprite lookup and rasterising, and button tints. The text measurer is
 * set through a static call, so the test that swaps it restores the default before it ends.
 */
#include <cmath>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/TextMeasurer.h"
#include "UiFixture.h"

using namespace engine;

namespace {
// Splits the quad along the diagonal from corner 0 to corner 2 and adds the two triangles, each
// half the absolute cross product of two edges. A quad whose last two corners coincide works too,
// as its second triangle has no area, so triangular wedges can be measured the same way.
float QuadArea(const UIDrawItem& d) {
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; };
    return tri(d.corners[0], d.corners[1], d.corners[2]) + tri(d.corners[0], d.corners[2], d.corners[3]);
}

// Returns copies in draw order, because the list they come from is local to this call.
std::vector<UIDrawItem> ItemsOf(const Graphic* g) {
    UIDrawList list;
    UI::BuildDrawList(list);
    std::vector<UIDrawItem> out;
    for (auto& d : list.items)
        if (d.graphic == g) out.push_back(d);
    return out;
}

// Moves each character right by spacing × its index, as a letter-spacing effect does.
struct LetterSpacing : BaseMeshEffect {
    float spacing = 1;
    void ModifyGlyphs(std::vector<UIGlyphQuad>& quads) override {
        // All corners of a quad get the same shift, so the glyph moves without being stretched.
        // Index 0 stays where it is.
        for (auto& q : quads)
            for (auto& p : q.corners) p.x += spacing * float(q.index);
    }
};
}  // namespace

class UiGraphics : public UiTest {};

TEST_F(UiGraphics, FilledImageQuadsCoverTheFilledShare) {
    auto* img = Box("Fill", {0, 0}, {200, 100});
    img->type = Image::Type::Filled;
    // Radial sweeps are by angle, so only multiples of 45° cover that share of the area.
    struct Case { Image::FillMethod method; int origin; float amount; };
    // The radial amounts 0.125, 0.5, 0.75 and 1 are sweeps of 45°, 180°, 270° and 360°.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f}, {Image::FillMethod::Horizontal, 1, 0.3f}, {Image::FillMethod::Vertical, 1, 0.6f},
        {Image::FillMethod::Radial360, 0, 0.125f}, {Image::FillMethod::Radial360, 2, 0.5f}, {Image::FillMethod::Radial360, 3, 0.75f},
        {Image::FillMethod::Radial360, 1, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        float area = 0;
        // A fill may be made of several quads, so their areas are summed. For an amount of 0.3 the
        // sum must be 200 * 100 * 0.3 = 6000. The corners are in screen pixels, so this comparison
        // needs a canvas scale of 1.
        for (auto& d : ItemsOf(img)) area += QuadArea(d);
        EXPECT_NEAR(area, 200 * 100 * c.amount, 1.0f);
    }
    // Horizontal from the right keeps the right edge; uv follows the cut.
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->SetFillAmount(0.25f);
    auto items = ItemsOf(img);
    ASSERT_EQ(items.size(), 1u);
    // The image spans x from -100 to 100, so its right quarter starts at 50, and the texture is
    // cut at u = 1 - 0.25 = 0.75.
    EXPECT_NEAR(items[0].corners[0].x, Screen({50, 0}).x, 1e-3f);
    EXPECT_NEAR(items[0].uv[0].x, 0.75f, 1e-5f);
    // Radial from the bottom, clockwise: an eighth is the wedge left of the bottom centre.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->SetFillAmount(0.125f);
    items = ItemsOf(img);
    ASSERT_EQ(items.size(), 1u);
    // The wedge may touch the vertical centre line but not cross it.
    for (auto& p : items[0].corners) EXPECT_LE(p.x, Screen({0, 0}).x + 1e-3f);
    // An empty fill adds nothing to the draw list, not even a quad without area.
    img->SetFillAmount(0);
    EXPECT_TRUE(ItemsOf(img).empty());
}

TEST_F(UiGraphics, SlicedImageKeepsItsCornersAndGroupsFadeIt) {
    auto* img = UI::CreateImage("Panel", Root(), "UI/Panel/Main", {500, 300});
    auto items = ItemsOf(img);
    // A sliced sprite is drawn as three columns by three rows, starting with a corner cell.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_NEAR(items[0].corners[2].x - items[0].corners[0].x, 32, 1e-3f);  // corner cell at native size
    EXPECT_EQ(items[0].texture, "UI/Panel/Main");
    EXPECT_NEAR(items[0].uv[2].x, 32.0f / 96.0f, 1e-5f);
    img->color = Color(1, 1, 1, 0.5f);
    Root()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Alphas multiply: 0.5 from the image's colour times 0.5 from the group on its parent gives
    // 0.25.
    EXPECT_NEAR(ItemsOf(img)[0].color.a, 0.25f, 1e-5f);
}

TEST_F(UiGraphics, MarkupParsesIntoColouredRunsByCodePoint) {
    struct Case { const char* text; std::vector<std::pair<std::string, int>> runs; };
    // Lengths count code points, not bytes: 松手即可 is 4, though it takes 12 bytes in UTF-8. A change
    // of colour starts a new run, while bold tags are dropped without splitting the text around
    // them.
    const Case cases[] = {
        {"松手即可<color=\"#FF6154\">释放道具技能</color>", {{"松手即可", 4}, {"释放道具技能", 6}}},
        {"a<color=#00FF00>b<color=red>cd</color>e</color>f", {{"a", 1}, {"b", 1}, {"cd", 2}, {"e", 1}, {"f", 1}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", 24}}},  // not a tag: shown as typed
        {"<b>粗</b>体", {{"粗体", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = TextMarkup::ParseRuns(c.text);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].codepoints, c.runs[i].second);
        }
    }
    auto runs = TextMarkup::ParseRuns("a<color=#00FF00>b<color=red>cd</color>e</color>f");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].color, Color::Hex(0x00FF00));
    EXPECT_EQ(runs[2].color, Color::Hex(0xFF0000));
    // Closing the inner tag brings back the outer colour, so "e" is green again after the red
    // "cd".
    EXPECT_EQ(runs[3].color, Color::Hex(0x00FF00));
    EXPECT_EQ(TextMarkup::VisibleLength("<color=\"#FFCD36\">升级车辆</color>和"), 5);
    // Two of the four visible characters are "ab", which leaves two inside the tag. The open tag
    // is then closed, so the cut text is still valid markup.
    EXPECT_EQ(TextMarkup::TruncateVisible("ab<color=\"#FFCD36\">升级车辆</color>和", 4), "ab<color=\"#FFCD36\">升级</color>");
    // The limit is reached just before the tag, so the tag is left out and no empty pair remains.
    EXPECT_EQ(TextMarkup::TruncateVisible("ab<color=#FFFFFF>x</color>", 2), "ab");
}

TEST_F(UiGraphics, TextLayoutWrapsAndDrawsColouredGlyphs) {
    Text* t = UI::CreateText("Label", Root(), "Hi 中文", 20, {1000, 100});
    // Latin letters and the space are 0.55 of the font size wide and CJK characters a full size: 3
    // * 11 + 2 * 20 = 73.
    EXPECT_NEAR(t->preferredWidth(), 0.55f * 20 * 3 + 2 * 20, 1e-3f);
    t->SetText("aaaa bbbb");  // each word 44 wide
    // Both words with the space need 9 * 11 = 99 units, so a width of 60 puts them on two lines.
    // Each line is 24 high, 1.2 times the font size.
    RT(t)->SetSizeDelta({60, 200});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_NEAR(t->preferredHeight(), 2 * 24, 1e-3f);
    t->SetText("中文中文中文");  // CJK breaks between any two characters
    // Six characters of 20 make 120, which fills two lines of 60 exactly, so a line may be full
    // right up to its edge.
    EXPECT_EQ(t->lineCount(), 2);

    t->SetText("<color=#FF0000>红</color>白");
    t->color = Color::white();
    auto items = ItemsOf(t);
    // The tags produce no glyphs of their own. The character outside them falls back to the text's
    // colour.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Glyph);
    EXPECT_EQ(items[0].codepoint, U'红');
    EXPECT_EQ(items[0].color, Color::red());
    EXPECT_EQ(items[1].color, Color::white());
    EXPECT_FLOAT_EQ(items[0].fontPixelSize, 20);
    EXPECT_EQ(t->Describe(), "text=\"<color=#FF0000>红</color>白\"");
}

TEST_F(UiGraphics, GlyphHookRewritesQuadsBeforeDrawing) {
    Text* t = UI::CreateText("Label", Root(), "abcde", 20, {400, 50});
    auto* spacing = t->gameObject()->AddComponent<LetterSpacing>();
    // LayoutGlyphs gives the quads before effects and ModifiedGlyphs those after them, so the
    // difference between the two is the effect alone.
    auto plain = t->LayoutGlyphs();
    auto moved = t->ModifiedGlyphs();
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_FLOAT_EQ(moved[0].corners[0].x, plain[0].corners[0].x);
    EXPECT_FLOAT_EQ(moved[4].corners[0].x, plain[4].corners[0].x + 4);
    auto items = ItemsOf(t);
    // Compares the distance between two glyphs, because draw items are in screen space and the
    // constant offset from layout space cancels out.
    EXPECT_NEAR(items[4].corners[2].x - items[0].corners[2].x, plain[4].corners[2].x - plain[0].corners[2].x + 4, 1e-3f);
    spacing->SetEnabled(false);
    EXPECT_FLOAT_EQ(t->ModifiedGlyphs()[4].corners[0].x, plain[4].corners[0].x);
    // An outline adds four tinted copies under the text.
    auto* outline = t->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::black();
    auto withOutline = t->ModifiedGlyphs();
    // Five glyphs, each drawn once plus four outline copies, make 25. The copies come first so
    // that the text is painted over them.
    ASSERT_EQ(withOutline.size(), 25u);
    EXPECT_EQ(withOutline.front().color, Color::black());
    EXPECT_EQ(withOutline.back().color, t->color);
}

TEST_F(UiGraphics, TextMeasurerCanBeReplaced) {
    // Keeps the fallback's glyph boxes but makes each one advance by the full font size, so three
    // letters at size 10 measure 30 instead of 3 * 5.5 = 16.5.
    struct Wide : FallbackTextMeasurer {
        void Glyphs(std::string_view s, const std::string& f, float size, std::vector<GlyphBox>& out) override {
            FallbackTextMeasurer::Glyphs(s, f, size, out);
            for (auto& g : out) g.advance = size;
        }
    };
    Text* t = UI::CreateText("Label", Root(), "abc", 10);
    EXPECT_NEAR(t->preferredWidth(), 16.5f, 1e-4f);
    TextMeasurer::Set(std::make_shared<Wide>());
    // The string has not changed since the last measurement, so a width kept from then would fail
    // here.
    EXPECT_NEAR(t->preferredWidth(), 30, 1e-4f);
    // Null brings back the default measurer, which also keeps the swap from reaching later tests.
    TextMeasurer::Set(nullptr);
    EXPECT_NEAR(t->preferredWidth(), 16.5f, 1e-4f);
}

TEST_F(UiGraphics, SpritesAreGeneratedByPathAndUnknownOnesMarked) {
    SpriteDesc coin = SpriteLibrary::Get("UI/Icon/Coin");
    EXPECT_EQ(coin.kind, SpriteKind::Coin);
    EXPECT_EQ(SpriteLibrary::Get("DuanWei/silver").fill, Color::Hex(0xC0C7D1));
    SpriteDesc a = SpriteLibrary::Get("UI/Icon/Wrench"), b = SpriteLibrary::Get("UI/Icon/Wrench");
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(SpriteLibrary::Get("UI/Solid/#3A7BFF").fill, Color::Hex(0x3A7BFF));
    SpriteDesc panel = SpriteLibrary::Get("UI/Panel/Settings");
    EXPECT_EQ(panel.kind, SpriteKind::RoundedRect);
    EXPECT_EQ(panel.cornerRadius, 24);
    EXPECT_NEAR(panel.fill.a, 0.95f, 1e-5f);

    // Counted as a difference, so warnings logged earlier do not matter.
    int warnings = Log::WarningCount();
    SpriteDesc unknown = SpriteLibrary::Get("Nowhere/thing");
    SpriteLibrary::Get("Nowhere/thing");
    EXPECT_TRUE(unknown.placeholder);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);  // one line per path

    // Registers a maker for paths that begin with "Garage/"; the lookup below must get its star.
    SpriteLibrary::Register("Garage/", [](const std::string& p, const std::string&) {
        SpriteDesc d;
        d.path = p;
        d.kind = SpriteKind::Star;
        return d;
    });
    EXPECT_EQ(SpriteLibrary::Get("Garage/Car_1").kind, SpriteKind::Star);

    // Rasterised: transparent outside the rounded corner, the panel colour inside.
    auto px = RasterizeSprite(panel, 96, 96);
    ASSERT_EQ(px.size(), 96u * 96u * 4u);
    // Rows hold 96 pixels of four bytes each, so this points at a pixel's first colour byte and
    // [3] is its alpha.
    auto at = [&](int x, int y) { return &px[(size_t(y) * 96 + size_t(x)) * 4]; };
    EXPECT_LT(at(7, 7)[3], 40);
    EXPECT_GE(at(48, 48)[0], 250);
    // 0.95 * 255 is about 242, and the shadow beneath lifts the alpha a little.
    EXPECT_NEAR(at(48, 48)[3], 245, 4);  // 95% over a faint shadow
    auto disc = RasterizeSprite(coin, 32, 32);
    EXPECT_EQ(disc[3], 0);  // corner
    EXPECT_EQ(disc[(16 * 32 + 16) * 4 + 3], 255);
}

TEST_F(UiGraphics, ButtonTintsItsGraphicByState) {
    Button* b = UI::CreateButton("Ok", Root(), "OK");
    Graphic* g = b->targetGraphic.get();
    // A state change is read from the tint after a frame has run, here and after each step below.
    Frames(1);
    EXPECT_EQ(g->tint, b->colors.normalColor);
    Vector2 c = *UI::ScreenCenter(b->gameObject());
    MoveTo(c);
    Frames(1);
    EXPECT_EQ(g->tint, b->colors.highlightedColor);
    Press(c);
    Frames(1);
    EXPECT_EQ(g->tint, b->colors.pressedColor);
    // The pointer is still held down over the button, so this also shows that disabled wins over
    // pressed.
    b->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(g->tint, b->colors.disabledColor);
    EXPECT_EQ(g->color, Color::white());  // the colour itself is left alone
}
