#include "garage/GarageUi.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ButtonAnim.h"
#include "data/profile/AccountData.h"
#include "data/tables/Table_level.h"
#include "garage/CarStore.h"
#include "garage/GarageModels.h"

using namespace engine;

namespace GarageUi {

RectTransform* RT(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

void Place(GameObject* g, Vector2 pos) { RT(g)->SetAnchoredPosition(pos); }
void Stretch(GameObject* g) { RT(g)->Stretch(); }

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 box, Color color, bool outline) {
    Text* t = UI::CreateText(name, parent, text, size, box);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    if (outline) {
        auto* o = t->gameObject()->AddComponent<Outline>();
        o->effectColor = Color(0.05f, 0.1f, 0.25f, 0.8f);
        o->effectDistance = {2, -2};
    }
    return t;
}

Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size) {
    Image* i = UI::CreateImage(name, parent, sprite, size);
    i->raycastTarget = false;
    return i;
}

Button* ActionButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& sprite, Vector2 size,
                     int fontSize) {
    Button* b = UI::CreateButton(name, parent, label, sprite, size);
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->type = Image::Type::Sliced;
    if (GameObject* t = b->gameObject()->FindChild("Text"))
        if (auto* text = t->GetComponent<Text>()) {
            text->fontSize = fontSize;
            text->color = Color::white();
            auto* o = t->AddComponent<Outline>();
            o->effectColor = Color(0, 0, 0, 0.35f);
            o->effectDistance = {1.5f, -1.5f};
        }
    b->gameObject()->AddComponent<ButtonAnim>();
    return b;
}

Button* CloseCross(GameObject* card, const std::string& name) {
    Image* icon = UI::CreateImage(name, card, "UI/Icon/Close", {76, 76});
    auto* b = icon->gameObject()->AddComponent<Button>();
    b->targetGraphic = icon;
    RT(icon->gameObject())->SetAnchors({1, 1}, {1, 1});
    RT(icon->gameObject())->SetAnchoredPosition({-24, -24});
    icon->gameObject()->AddComponent<ButtonAnim>();
    return b;
}

Image* Dimmer(GameObject* parent, const std::string& name, float alpha) {
    Image* dim = UI::CreateImage(name, parent, "", {0, 0});
    dim->color = Color(0.02f, 0.05f, 0.14f, alpha);
    Stretch(dim->gameObject());
    return dim;
}

GameObject* Card(GameObject* parent, const std::string& name, Vector2 size, float header, const std::string& titleName, Text** title) {
    Image* card = UI::CreateImage(name, parent, "UI/Panel/Garage", size);
    card->type = Image::Type::Sliced;
    if (header > 0) {
        Image* h = UI::CreateImage("Header", card->gameObject(), "UI/Header/Garage", {size.x, header});
        h->type = Image::Type::Sliced;
        h->raycastTarget = false;
        RT(h->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
        RT(h->gameObject())->SetPivot({0.5f, 1});
        RT(h->gameObject())->SetAnchoredPosition({0, 0});
        Text* t = Label(h->gameObject(), titleName, "", 46, {size.x - 160, header}, Color::white(), true);
        if (title) *title = t;
    }
    return card->gameObject();
}

Image* Bar(GameObject* parent, const std::string& name, const std::string& fillName, Vector2 size, Color track, const std::string& fillSprite) {
    Image* bg = UI::CreateImage(name, parent, "UI/Panel/Track", size);
    bg->type = Image::Type::Sliced;
    bg->color = track;
    bg->raycastTarget = false;
    Image* fill = UI::CreateImage(fillName, bg->gameObject(), fillSprite, {0, 0});
    Stretch(fill->gameObject());
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    return fill;
}

Text* TextOf(GameObject* g, const std::string& path) {
    GameObject* c = g ? g->FindChild(path) : nullptr;
    return c ? c->GetComponent<Text>() : nullptr;
}

Image* ImageOf(GameObject* g, const std::string& path) {
    GameObject* c = g ? g->FindChild(path) : nullptr;
    return c ? c->GetComponent<Image>() : nullptr;
}

void SetActive(GameObject* g, const std::string& path, bool on) {
    if (GameObject* c = g ? g->FindChild(path) : nullptr) c->SetActive(on);
}

void FillDivision(GameObject* root, const DivisionParts& parts, int car) {
    int d = CarStore::Division(car), crowns = CarStore::DivisionCrowns(car);
    if (Image* img = ImageOf(root, parts.icon)) {
        std::string icon = AccountData::LoadPlayerDuanWeiImg(d);
        if (!icon.empty()) img->sprite = icon;
    }
    const auto& levels = Table_level::data();
    const int top = AccountData::GetMaxLevel();
    d = std::min(d, top);
    Image* fill = ImageOf(root, parts.fill);
    Text* text = TextOf(root, parts.counter);
    // Below the top the bar measures the crowns toward the next division; at it, it is full.
    const auto* next = levels.Find(d < top ? d + 1 : top);
    int need = next ? next->exp : 0;
    if (fill) fill->SetFillAmount(d < top && need > 0 ? float(crowns) / float(need) : 1.0f);
    if (text) text->SetText(std::to_string(d < top ? crowns : need) + "/" + std::to_string(need));
    if (Text* t = TextOf(root, parts.label))
        if (const auto* row = levels.Find(d)) t->SetText(row->level_num);
}

GameObject* Header(GameObject* root, const std::string& titleName, Text** title, const std::string& backName, Button** back,
                   bool underTopBar) {
    Image* header = UI::CreateImage("Header", root, "UI/Header/Garage", {0, underTopBar ? 100.0f : 120.0f});
    header->type = Image::Type::Sliced;
    RT(header->gameObject())->SetAnchors({0, 1}, {1, 1});
    RT(header->gameObject())->SetPivot({0.5f, 1});
    RT(header->gameObject())->SetAnchoredPosition({0, underTopBar ? -kMenuTopBar : 0.0f});
    Text* t = Label(header->gameObject(), titleName, "", 48, {500, 100}, Color::white(), true);
    if (title) *title = t;
    Button* b = ActionButton(header->gameObject(), backName, "‹", "UI/Button/Blue", {96, 84}, 48);
    RT(b->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
    Place(b->gameObject(), {70, 0});
    if (back) *back = b;
    return header->gameObject();
}

std::string CarSprite(int car) { return "Garage/Car/" + std::to_string(car); }
std::string DebrisSprite(int car) { return "Garage/Debris/" + std::to_string(car); }
std::string BoxSprite(int kind) { return "Garage/Box/" + std::to_string(kind); }

void RegisterSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    // A car picture: a rounded tile in the car's own colour; a fragment: a rhombus in it.
    SpriteLibrary::Register("Garage/Car/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::RoundedRect;
        d.width = d.height = 128;
        d.cornerRadius = 28;
        d.fill = rest == "Soon" ? Color::Hex(0xB8C4D3) : GarageModels::SkinColor(std::atoi(rest.c_str()), 0);
        for (float& b : d.border) b = 36;
        return d;
    });
    SpriteLibrary::Register("Garage/Debris/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::Diamond;
        d.fill = GarageModels::SkinColor(std::atoi(rest.c_str()), 0);
        d.accent = Color(1, 1, 1, 0.85f);
        return d;
    });
    SpriteLibrary::Register("Garage/Box/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::RoundedRect;
        d.width = d.height = 128;
        d.cornerRadius = 20;
        d.shadow = true;
        d.fill = GarageModels::BoxColor(std::atoi(rest.c_str()));
        for (float& b : d.border) b = 34;
        return d;
    });
    // The upgrade arrow: grey, or green when the upgrade is ready (drawn turned a quarter).
    SpriteLibrary::Register("Garage/UpArrow/", [](const std::string& path, const std::string& rest) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::Play;
        d.fill = rest == "1" ? Color::Hex(0x2ECC71) : Color::Hex(0x9AA4B2);
        d.accent = Color::white();
        return d;
    });
    SpriteLibrary::Register("Garage/Lock", [](const std::string& path, const std::string&) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::Icon;
        d.fill = Color::Hex(0x5B6573);
        d.accent = Color::white();
        return d;
    });
    // The ladder's reward pictures: gold, diamonds, or the prop's own icon from the match.
    SpriteLibrary::Register("UnLock_Dw/Icon/", [](const std::string& path, const std::string& rest) {
        static const std::map<std::string, std::string> icons{
            {"jingbi", "Coin"}, {"zuanshi", "Diamond"}, {"skt", "DaoDan"}, {"Frozen", "BinDan"}, {"HuDun", "HuDun"}};
        auto it = icons.find(rest);
        SpriteDesc d = SpriteLibrary::Get("UI/Icon/" + (it != icons.end() ? it->second : rest));
        d.path = path;
        return d;
    });
    SpriteLibrary::Register("Garage/Glow", [](const std::string& path, const std::string&) {
        SpriteDesc d;
        d.path = path;
        d.kind = SpriteKind::Circle;
        d.width = d.height = 128;
        d.fill = Color(1, 0.86f, 0.4f, 0.38f);
        return d;
    });
}

}  // namespace GarageUi
