/*
 * Builds the pieces of a screen's layout and places them all through Place, which sets size and
 * then position. Picture and Label turn raycastTarget off so that decoration does not catch
 * touches, while Button leaves it alone. TextById builds on Label and adds its text to the
 * screen's SettingLuanguageTxt, so LanguageTexts has to be called first to have one to pass.
 * RegisterBoxSprites has to run before the UI/Box/ paths from BoxSprite can be drawn.
 */
#include "framework/ScreenBuild.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ButtonAnim.h"
#include "framework/SettingLuanguageTxt.h"

using engine::GameObject;
using engine::Vector2;

// The cast is unchecked, so g must be an interface object whose transform really is a
// RectTransform.
engine::RectTransform* ScreenBuild::RT(GameObject* g) { return static_cast<engine::RectTransform*>(g->transform()); }

void ScreenBuild::Place(GameObject* g, Vector2 pos, Vector2 size) {
    RT(g)->SetSizeDelta(size);
    RT(g)->SetAnchoredPosition(pos);
}

void ScreenBuild::Stretch(GameObject* g) { RT(g)->Stretch(); }

GameObject* ScreenBuild::Group(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = engine::UI::CreateUIObject(name, parent);
    Place(g, pos, size);
    return g;
}

engine::Image* ScreenBuild::Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                                    Vector2 size) {
    engine::Image* img = engine::UI::CreateImage(name, parent, sprite, size);
    // rfind with position 0 is a starts-with test. Panel and button sprites are sliced so that
    // their corners keep their shape at any size.
    if (img->sprite.rfind("UI/Panel/", 0) == 0 || img->sprite.rfind("UI/Button/", 0) == 0) img->type = engine::Image::Type::Sliced;
    img->raycastTarget = false;
    Place(img->gameObject(), pos, size);
    return img;
}

engine::Text* ScreenBuild::Label(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 pos,
                                 Vector2 box, bool outlined, engine::Color ink) {
    engine::Text* t = engine::UI::CreateText(name, parent, text, size, box);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = ink;
    t->raycastTarget = false;
    Place(t->gameObject(), pos, box);
    if (outlined) {
        auto* o = t->gameObject()->AddComponent<engine::Outline>();
        o->effectColor = engine::Color::Hex(0x0B3C8C, 0.85f);
        o->effectDistance = {2, -2};
    }
    return t;
}

engine::Text* ScreenBuild::TextById(const std::string& textId, GameObject* parent, int size, Vector2 pos, Vector2 box,
                                    SettingLuanguageTxt* langTexts, bool outlined, engine::Color ink) {
    // The text id doubles as the object's name, and the wording comes from the language table at
    // the moment of the call.
    engine::Text* t = Label(textId, parent, AccountData::FromLanguageSettingTxt(textId), size, pos, box, outlined, ink);
    // With a null langTexts the text is still built, but it is not registered for language
    // changes.
    if (langTexts) langTexts->allTxt.emplace_back(t);
    return t;
}

engine::Button* ScreenBuild::Button(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                                    Vector2 size) {
    // Made with CreateImage and not with Picture, which would turn raycastTarget off on the
    // graphic the button is touched through.
    engine::Image* img = engine::UI::CreateImage(name, parent, sprite, size);
    img->type = engine::Image::Type::Sliced;
    Place(img->gameObject(), pos, size);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = img;
    img->gameObject()->AddComponent<ButtonAnim>();
    return b;
}

engine::Image* ScreenBuild::Bar(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                                const std::string& fillSprite) {
    engine::Image* track = Picture(name, parent, "UI/Solid/#0B3C8C", pos, size);
    // Centred on the track and 8 smaller each way, the fill leaves a margin of 4 on every side: a
    // 300 by 40 track holds a 292 by 32 fill.
    engine::Image* fill = Picture("fillAmount", track->gameObject(), fillSprite, {0, 0}, size - Vector2{8, 8});
    // Set after Picture, which may have chosen Sliced from the sprite's path; the fill amount
    // needs Filled.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    return track;
}

SettingLuanguageTxt* ScreenBuild::LanguageTexts(GameObject* root) {
    auto* l = root->AddComponent<SettingLuanguageTxt>();
    l->lastLanguage = AccountData::language;
    return l;
}

void ScreenBuild::RegisterBoxSprites() {
    engine::SpriteLibrary::Register("UI/Box/", [](const std::string& path, const std::string& rest) {
        // Gold is the fallback, so "Gold", "0" and any unknown name all give it.
        engine::Color metal = engine::Color::Hex(0xFFC53D);
        if (rest == "Silver" || rest == "1") metal = engine::Color::Hex(0xC0C7D1);
        else if (rest == "Bronze" || rest == "2") metal = engine::Color::Hex(0xCD7F32);
        engine::SpriteDesc d;
        d.path = path;
        d.kind = engine::SpriteKind::RoundedRect;
        d.width = d.height = 96;
        d.fill = metal;
        d.cornerRadius = 18;
        d.shadow = true;
        // The border is wider than the corner radius of 18, so the rounded corners stay out of the
        // stretched middle, which is 96 - 2 * 28 = 40 wide.
        for (float& b : d.border) b = 28;
        return d;
    });
}

// Kinds other than 1 and 2, negative ones too, give gold, as the registered sprites do.
std::string ScreenBuild::BoxSprite(int kind) {
    switch (kind) {
        case 1: return "UI/Box/Silver";
        case 2: return "UI/Box/Bronze";
        default: return "UI/Box/Gold";
    }
}

// The parts are sized from the box's sizeDelta, read once, so the box must have its final size
// first. A box of 200 by 100 gets a strap 32 wide and a lock of 48 by 48 raised by 10; the lock
// takes both sides from the width to stay round.
void ScreenBuild::ChestTrim(GameObject* box) {
    Vector2 size = RT(box)->sizeDelta();
    Picture("Lid", box, "UI/Solid/#00000022", {0, size.y * 0.18f}, {size.x, size.y * 0.08f});
    Picture("Strap", box, "UI/Solid/#6B4A1F", {0, 0}, {size.x * 0.16f, size.y});
    Picture("Lock", box, "UI/Circle/#FFF3C4", {0, size.y * 0.1f}, {size.x * 0.24f, size.x * 0.24f});
}
