/*
 * Builds the pieces of a screen on top of the engine's UI factory: the factory makes the object,
 * then these helpers set its slicing, touch handling, anchors and position and add components such
 * as outlines and press animations. Picture and Label are the base for several of the larger
 * pieces, and Place does the positioning for most of them. No layout state is kept here, so the
 * caller owns the order of calls, and with it which sibling is drawn over which. Box pictures work
 * in two halves: BoxSprite only names a sprite, and the generator added by RegisterBoxSprites
 * describes how it looks.
 */
#include "framework/screen/ScreenBuild.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/widgets/SettingLuanguageTxt.h"

using engine::GameObject;
using engine::Vector2;


// Leaves the anchors alone, so pos counts from wherever g is anchored: the parent's centre by
// default, or an edge when the caller moved the anchors first, as Header does for its back button.
void ScreenBuild::Place(GameObject* g, Vector2 pos, Vector2 size) {
    RT(g)->SetSizeDelta(size);
    RT(g)->SetAnchoredPosition(pos);
}

void ScreenBuild::Place(GameObject* g, Vector2 pos) { RT(g)->SetAnchoredPosition(pos); }

void ScreenBuild::Stretch(GameObject* g) { RT(g)->Stretch(); }

GameObject* ScreenBuild::Group(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = engine::UI::CreateUIObject(name, parent);
    Place(g, pos, size);
    return g;
}

engine::Image* ScreenBuild::Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                                    Vector2 size) {
    engine::Image* img = engine::UI::CreateImage(name, parent, sprite, size);
    // rfind with start 0 can match only at the very beginning, which makes it a prefix test. Panel
    // and button art is sliced so that its corners keep their shape at any size; other sprites,
    // such as "UI/Solid/...", keep the type the factory gave them.
    if (img->sprite.rfind("UI/Panel/", 0) == 0 || img->sprite.rfind("UI/Button/", 0) == 0) img->type = engine::Image::Type::Sliced;
    // A picture lying over a button would otherwise take the touch meant for the button.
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

engine::Text* ScreenBuild::BadgeNumeral(const std::string& name, GameObject* badge, float side, int size) {
    // Offsets scale with the badge, while the box height follows the font: side 100 and size 20
    // give y -26 and a box of 60 by 26. The text starts empty for the caller to fill.
    return Label(name, badge, "", size, {0, -0.26f * side}, {0.6f * side, 1.3f * float(size)});
}

engine::Text* ScreenBuild::TextById(const std::string& textId, GameObject* parent, int size, Vector2 pos, Vector2 box,
                                    SettingLuanguageTxt* langTexts, bool outlined, engine::Color ink) {
    engine::Text* t = Label(textId, parent, AccountData::FromLanguageSettingTxt(textId), size, pos, box, outlined, ink);
    // With null langTexts the text still gets the current language, but it is not listed for later
    // language switches.
    if (langTexts) langTexts->allTxt.emplace_back(t);
    return t;
}

engine::Button* ScreenBuild::Button(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                                    Vector2 size) {
    // Made by the factory directly and not through Picture, which would turn raycastTarget off and
    // leave the button without touches.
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
    // The fill is 8 smaller than the track both ways and centred, which leaves a rim of 4: a 300
    // by 40 track holds a 292 by 32 fill.
    engine::Image* fill = Picture("fillAmount", track->gameObject(), fillSprite, {0, 0}, size - Vector2{8, 8});
    // Has to come after Picture, which may have set Sliced for a panel or button sprite. Callers
    // get the track back and reach the fill through its name, "fillAmount".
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
    // The generator gets the full path and the part after the prefix: "UI/Box/Silver" arrives with
    // rest "Silver".
    engine::SpriteLibrary::Register("UI/Box/", [](const std::string& path, const std::string& rest) {
        // Gold is the fallback, so "Gold", "0" and an unknown name give the same chest.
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
        // The border must stay wider than the corner radius of 18, or slicing would stretch part
        // of the rounded corner. Of the 96 units, 40 are left in the middle to stretch.
        for (float& b : d.border) b = 28;
        return d;
    });
}

std::string ScreenBuild::BoxSprite(int kind) {
    switch (kind) {
        case 1: return "UI/Box/Silver";
        case 2: return "UI/Box/Bronze";
        // Kind 0 and any value outside 1 and 2 are gold, matching the generator's fallback.
        default: return "UI/Box/Gold";
    }
}

void ScreenBuild::ChestTrim(GameObject* box) {
    // The trim is measured once from sizeDelta, so the box needs its final size before this call.
    // A 200 by 100 box gets a lid line of 200 by 8 at y 18, a strap of 32 by 100 and a lock of 48
    // by 48 at y 10.
    Vector2 size = RT(box)->sizeDelta();
    Picture("Lid", box, "UI/Solid/#00000022", {0, size.y * 0.18f}, {size.x, size.y * 0.08f});
    Picture("Strap", box, "UI/Solid/#6B4A1F", {0, 0}, {size.x * 0.16f, size.y});
    Picture("Lock", box, "UI/Circle/#FFF3C4", {0, size.y * 0.1f}, {size.x * 0.24f, size.x * 0.24f});
}

engine::Button* ScreenBuild::ActionButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& sprite, Vector2 size,
                     int fontSize) {
    engine::Button* b = engine::UI::CreateButton(name, parent, label, sprite, size);
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->type = engine::Image::Type::Sliced;
    // The label is found by its child name "Text". Without it the button is still returned, only
    // unstyled.
    if (GameObject* t = b->gameObject()->FindChild("Text"))
        if (auto* text = t->GetComponent<engine::Text>()) {
            text->fontSize = fontSize;
            text->color = engine::Color::white();
            auto* o = t->AddComponent<engine::Outline>();
            o->effectColor = engine::Color(0, 0, 0, 0.35f);
            o->effectDistance = {1.5f, -1.5f};
        }
    b->gameObject()->AddComponent<ButtonAnim>();
    return b;
}

engine::Button* ScreenBuild::CloseCross(GameObject* card, const std::string& name) {
    engine::Image* icon = engine::UI::CreateImage(name, card, "UI/Icon/Close", {76, 76});
    auto* b = icon->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = icon;
    // Anchored to the card's top right corner, so the position below is an inward offset of 24
    // each way and the cross follows that corner if the card is resized.
    RT(icon->gameObject())->SetAnchors({1, 1}, {1, 1});
    RT(icon->gameObject())->SetAnchoredPosition({-24, -24});
    icon->gameObject()->AddComponent<ButtonAnim>();
    return b;
}

engine::Image* ScreenBuild::Dimmer(GameObject* parent, const std::string& name, float alpha) {
    // The zero size is a placeholder that Stretch replaces. raycastTarget is not switched off
    // here, unlike in Picture, since the dimmer has to catch touches.
    engine::Image* dim = engine::UI::CreateImage(name, parent, "", {0, 0});
    dim->color = engine::Color(0.02f, 0.05f, 0.14f, alpha);
    Stretch(dim->gameObject());
    return dim;
}

GameObject* ScreenBuild::Card(GameObject* parent, const std::string& name, Vector2 size, float header, const std::string& titleName,
                              engine::Text** title) {
    engine::Image* card = engine::UI::CreateImage(name, parent, "UI/Panel/Garage", size);
    card->type = engine::Image::Type::Sliced;
    // Without a header no title is made and *title is not written, so a caller passing a pointer
    // should set it to null beforehand.
    if (header > 0) {
        engine::Image* h = engine::UI::CreateImage("Header", card->gameObject(), "UI/Header/Garage", {size.x, header});
        h->type = engine::Image::Type::Sliced;
        h->raycastTarget = false;
        RT(h->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Anchor and pivot both sit at the top centre, so the strip hangs from the card's top edge
        // whatever its height.
        RT(h->gameObject())->SetPivot({0.5f, 1});
        RT(h->gameObject())->SetAnchoredPosition({0, 0});
        // The title box leaves 80 free at each side: 440 wide on a 600 wide card.
        engine::Text* t = Label(titleName, h->gameObject(), "", 46, {0, 0}, {size.x - 160, header}, true, engine::Color::white());
        if (title) *title = t;
    }
    return card->gameObject();
}

// Returns the fill, where Bar returns the track. The fill amount is not set here, so the caller
// has to set it.
engine::Image* ScreenBuild::TrackBar(const std::string& name, GameObject* parent, const std::string& fillName, Vector2 size, engine::Color track,
                                     const std::string& fillSprite) {
    engine::Image* bg = engine::UI::CreateImage(name, parent, "UI/Panel/Track", size);
    bg->type = engine::Image::Type::Sliced;
    bg->color = track;
    bg->raycastTarget = false;
    engine::Image* fill = engine::UI::CreateImage(fillName, bg->gameObject(), fillSprite, {0, 0});
    Stretch(fill->gameObject());
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    return fill;
}

// g may be null too, so the result of another lookup can be passed in unchecked.
engine::Text* ScreenBuild::TextOf(GameObject* g, const std::string& path) {
    GameObject* c = g ? g->FindChild(path) : nullptr;
    return c ? c->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ScreenBuild::ImageOf(GameObject* g, const std::string& path) {
    GameObject* c = g ? g->FindChild(path) : nullptr;
    return c ? c->GetComponent<engine::Image>() : nullptr;
}

void ScreenBuild::SetActive(GameObject* g, const std::string& path, bool on) {
    if (GameObject* c = g ? g->FindChild(path) : nullptr) c->SetActive(on);
}

GameObject* ScreenBuild::Header(GameObject* root, const std::string& titleName, engine::Text** title, const std::string& backName, engine::Button** back,
                   bool underTopBar) {
    // Width 0 is added to the span between the left and right anchors set below, so the strip is
    // as wide as root.
    engine::Image* header = engine::UI::CreateImage("Header", root, "UI/Header/Garage", {0, underTopBar ? 100.0f : 120.0f});
    header->type = engine::Image::Type::Sliced;
    RT(header->gameObject())->SetAnchors({0, 1}, {1, 1});
    RT(header->gameObject())->SetPivot({0.5f, 1});
    // Under the top bar the strip covers 118 to 218 units below the top edge, otherwise 0 to 120.
    RT(header->gameObject())->SetAnchoredPosition({0, underTopBar ? -kMenuTopBar : 0.0f});
    engine::Text* t = Label(titleName, header->gameObject(), "", 48, {0, 0}, {500, 100}, true, engine::Color::white());
    if (title) *title = t;
    engine::Button* b = ActionButton(header->gameObject(), backName, "‹", "UI/Button/Blue", {96, 84}, 48);
    // Anchored to the middle of the strip's left edge, so 70 counts from that edge. The short
    // Place keeps the 96 by 84 size.
    RT(b->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
    Place(b->gameObject(), {70, 0});
    if (back) *back = b;
    return header->gameObject();
}
