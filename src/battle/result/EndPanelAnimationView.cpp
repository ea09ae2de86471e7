/*
 * Builds the object tree that EndPanelAnimation plays on and fills in its references. Build
 * registers the sprite generators first, because the ribbon and gem pictures it creates are named
 * by those paths. The per-tier lists are filled in tier order and the star lists in slot order,
 * since the animation looks them up by tier - 1 and step - 1. The parts that appear only at
 * certain levels start inactive, as do the background and the animation object itself.
 */
#include "battle/result/EndPanelAnimationView.h"

#include <cstdlib>
#include <string>

#include "battle/result/EndPanelAnimation.h"
#include "battle/result/XinXinFlyAnim.h"
#include "data/tables/Table_level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteDesc;
using engine::SpriteKind;
using engine::SpriteLibrary;
using engine::Vector2;
using SB = ScreenBuild;

namespace {

// The colour of each tier: iron, bronze, silver, gold, diamond, legend, king.
Color TierColor(int tier) {
    static const unsigned kHex[EndPanelAnimationView::kTiers] = {0x7B8494, 0xCD7F32, 0xAEB8C6, 0xFFC53D, 0x4FA8FF, 0xFF6B6B, 0xB55CFF};
    // A tier outside 1 to 7 takes the first colour. That also covers sprite paths whose ending
    // isn't a number, for which atoi gives 0.
    return Color::Hex(kHex[size_t(tier >= 1 && tier <= EndPanelAnimationView::kTiers ? tier - 1 : 0)]);
}
std::string TierPath(const char* kind, int tier) { return std::string("EndPanel/") + kind + "/" + std::to_string(tier); }
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The flag keeps the generators from being registered again when Build runs more than once. Each
// generator gets its tier from the end of the path, so "EndPanel/Gem/3" is drawn in the third
// colour; TierPath must keep producing that form.
void RegisterSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    // A ribbon under the badge in the tier's colour, a shade deeper so that the stars stand out.
    SpriteLibrary::Register("EndPanel/Ribbon/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::RoundedRect;
        d.width = d.height = 96;
        d.cornerRadius = 30;
        d.shadow = true;
        d.fill = Darker(TierColor(std::atoi(rest.c_str())), 0.82f);
        // The 36 border is wider than the corner radius of 30, so the round corners lie outside
        // the part that stretches when the ribbon is drawn sliced at 520 x 104.
        for (float& b : d.border) b = 36;
        return d;
    });
    SpriteLibrary::Register("EndPanel/Gem/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::Diamond;
        d.fill = TierColor(std::atoi(rest.c_str()));
        d.accent = Color(1, 1, 1, 0.85f);
        return d;
    });
}

std::string TierBadge(int tier) {
    // Reads the icon from the first level of a five-level group: tier 1 uses row 1, tier 3 row 11
    // and tier 7 row 31. A missing row falls back to the "Black iron" badge.
    const Table_level::Data* row = Table_level::data().Find(1 + 5 * (tier - 1));
    return "DuanWei/" + (row ? row->level_icon : std::string("Black iron"));
}

GameObject* Wings(GameObject* parent, int tier) {
    GameObject* g = SB::Group("ChiBang_" + std::to_string(tier), parent, {0, 20}, {700, 300});
    Color c = TierColor(tier);
    // Each row is x, y, width, height and tilt for the right side; the left side mirrors x and the
    // tilt through side. The first feather sits at x 205 turned by -22 degrees on the right, and
    // at x -205 turned by 22 on the left.
    const float feathers[][5] = {{205, 40, 250, 96, 22}, {190, -25, 210, 80, 6}, {170, -80, 160, 64, -10}};
    for (int side = -1; side <= 1; side += 2)
        for (auto& f : feathers) {
            engine::Image* w = SB::Picture(side < 0 ? "Left" : "Right", g, "UI/Circle/#FFFFFF", {side * f[0], f[1]}, {f[2], f[3]});
            w->color = Color(c.r, c.g, c.b, 0.92f);
            w->transform()->SetLocalEulerAngles({0, 0, side * -f[4]});
        }
    g->SetActive(false);
    return g;
}

}  // namespace

EndPanelAnimation* EndPanelAnimationView::Build(GameObject* root) {
    RegisterSprites();
    // The background hides the result screen and takes every touch while the badge plays.
    engine::Image* bg = engine::UI::CreateImage("WinAnimBG", root, "UI/Solid/#0B1E3D", {0, 0});
    bg->color = Color(0.04f, 0.12f, 0.24f, 0.74f);
    bg->raycastTarget = true;
    SB::Stretch(bg->gameObject());
    bg->gameObject()->SetActive(false);

    GameObject* g = SB::Group("EndPanelAnimation", root, {0, -10}, {750, 900});
    auto* anim = g->AddComponent<EndPanelAnimation>();
    // Close hides this background along with the badge; without the reference it would stay up and
    // go on taking touches.
    anim->WinAnimBG = bg->gameObject();

    // A turning fan of light behind the badge.
    GameObject* light = SB::Group("lightBg", g, {0, 40}, {900, 900});
    anim->lightBg = light;
    for (int i = 0; i < 12; ++i) {
        engine::Image* ray = SB::Picture("Ray" + std::to_string(i), light, "UI/Solid/#FFE082", {0, 0}, {38, 900});
        ray->color = Color(1, 0.92f, 0.6f, 0.14f);
        // The rays are centred and reach out both ways, so twelve of them 15 degrees apart, from 0
        // to 165, fill the whole circle with 24 beams.
        ray->transform()->SetLocalEulerAngles({0, 0, 15.0f * float(i)});
    }
    SB::Picture("Glow", light, "UI/Circle/#FFE082", {0, 0}, {560, 560})->color = Color(1, 0.88f, 0.5f, 0.3f);

    // Filled from tier 1 upwards, so the wings of tier t land at index t - 1, where ShowTierParts
    // looks for them.
    for (int t = 1; t <= kTiers; ++t) anim->allChiBang.emplace_back(Wings(g, t));

    engine::Image* badge = SB::Picture("dW_Icon", g, TierBadge(1), {0, 40}, {300, 300});
    anim->dW_Icon = badge;
    // The badge, ribbon and gem lists grow together, one entry per tier; skipping one would shift
    // the later tiers in that list.
    for (int t = 1; t <= kTiers; ++t) {
        anim->allDwImages.push_back(TierBadge(t));
        anim->allRibbon.push_back(TierPath("Ribbon", t));
        GameObject* gem = SB::Picture("BaoShi_" + std::to_string(t), g, TierPath("Gem", t), {0, 205}, {76, 76})->gameObject();
        gem->SetActive(false);
        anim->allBaoShi.emplace_back(gem);
    }
    GameObject* king = SB::Picture("king", g, "UI/Icon/Crown", {0, 250}, {130, 110})->gameObject();
    king->SetActive(false);
    anim->king = king;

    // The ribbon with the step's stars: a dim socket for each, the stars already won resting and
    // the new one dropping in from above.
    engine::Image* ribbon = SB::Picture("xxRibbon", g, TierPath("Ribbon", 1), {0, -170}, {520, 104});
    ribbon->type = engine::Image::Type::Sliced;
    anim->xxRibbon = ribbon;
    constexpr int kSlots = 5;
    for (int i = 0; i < kSlots; ++i) {
        // Centres the five slots on the ribbon: x runs -176, -88, 0, 88, 176, while the tilt runs
        // 16, 8, 0, -8, -16 degrees, so the stars fan out from the middle.
        float x = 88.0f * float(i - kSlots / 2);
        float tilt = 8.0f * float(kSlots / 2 - i);
        GameObject* slot = SB::Group("Star_" + std::to_string(i), ribbon->gameObject(), {x, 0}, {80, 80});
        engine::Image* socket = SB::Picture("Socket", slot, "UI/Icon/Star", {0, 0}, {66, 66});
        socket->color = Color(0.1f, 0.12f, 0.2f, 0.45f);
        GameObject* target = SB::Group("targetPoint", slot, {0, 0}, {10, 10});
        GameObject* from = SB::Group("fromPoint", slot, {0, 330}, {10, 10});
        // The last slot gets no resting star: at step 5 the animation rests stars 0 to 3 and drops
        // the fifth in, so that slot is only ever filled by a falling one.
        if (i < kSlots - 1) {
            engine::Image* rest = SB::Picture("XingXing", slot, "UI/Icon/Star", {0, 0}, {66, 66});
            rest->transform()->SetLocalEulerAngles({0, 0, tilt});
            rest->gameObject()->SetActive(false);
            anim->allXingXing.emplace_back(rest->gameObject());
        }
        // Starts 330 above its slot, at the same place as fromPoint. Both have the slot as parent,
        // so the local position copied into initPos below means the same point for the star.
        engine::Image* fly = SB::Picture("XingXingFly", slot, "UI/Icon/Star", {0, 330}, {66, 66});
        auto* drop = fly->gameObject()->AddComponent<XinXinFlyAnim>();
        drop->fromPoint = from;
        drop->targetPoint = target;
        drop->rotateZ = tilt;
        drop->initPos = from->transform()->localPosition();
        fly->gameObject()->SetActive(false);
        anim->allXingXingFly.emplace_back(fly->gameObject());
    }
    g->SetActive(false);
    return anim;
}
