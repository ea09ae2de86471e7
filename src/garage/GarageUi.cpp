/*
 * Supplies the garage's sprites and fills the division badge that its screens share.
 * RegisterSprites hands SpriteLibrary one maker per path prefix, and the small name functions
 * build paths under those same prefixes, so a prefix changed in one place must change in the
 * other. FillDivision reads a car's division and crowns from CarStore and the size of the next
 * step from Table_level, then writes them into whichever badge widgets the given root has.
 */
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
#include "framework/screen/ScreenBuild.h"
#include "data/profile/AccountData.h"
#include "data/tables/Table_level.h"
#include "garage/CarStore.h"
#include "garage/GarageModels.h"

using namespace engine;

namespace GarageUi {

// Widgets are found by the paths in parts, and one that is missing is skipped, so screens with
// different layouts can share this.
void FillDivision(GameObject* root, const DivisionParts& parts, int car) {
    int d = CarStore::Division(car), crowns = CarStore::DivisionCrowns(car);
    if (Image* img = ScreenBuild::ImageOf(root, parts.icon)) {
        std::string icon = AccountData::LoadPlayerDuanWeiImg(d);
        if (!icon.empty()) img->sprite = icon;
    }
    const auto& levels = Table_level::data();
    const int top = AccountData::GetMaxLevel();
    // Capped so that the row lookups and the comparisons with the top below stay within the
    // ladder.
    d = std::min(d, top);
    Image* fill = ScreenBuild::ImageOf(root, parts.fill);
    Text* text = ScreenBuild::TextOf(root, parts.counter);
    // Below the top the bar measures the crowns toward the next division; at it, it is full.
    const auto* next = levels.Find(d < top ? d + 1 : top);
    // A missing row counts as 0 crowns needed; the fill below tests for that before dividing and
    // shows a full bar instead.
    int need = next ? next->exp : 0;
    if (fill) fill->SetFillAmount(d < top && need > 0 ? float(crowns) / float(need) : 1.0f);
    // With 3 crowns of 10 the counter reads "3/10" and the bar stands at 0.3; at the top both
    // numbers are the top row's own, "10/10".
    if (text) text->SetText(std::to_string(d < top ? crowns : need) + "/" + std::to_string(need));
    if (Text* t = ScreenBuild::TextOf(root, parts.label))
        if (const auto* row = levels.Find(d)) t->SetText(row->level_num);
}

std::string CarSprite(int car) { return "Garage/Car/" + std::to_string(car); }
std::string DebrisSprite(int car) { return "Garage/Debris/" + std::to_string(car); }
std::string BoxSprite(int kind) { return "Garage/Box/" + std::to_string(kind); }

void RegisterSprites() {
    // Later calls return at once, so each screen may call this without registering the makers
    // again.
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
        // "Soon" is tested first because atoi would turn it into 0 and give it car 0's colour.
        d.fill = rest == "Soon" ? Color::Hex(0xB8C4D3) : GarageModels::SkinColor(std::atoi(rest.c_str()), 0);
        // The border of 36 is wider than the corner radius of 28, so slicing keeps the corners
        // whole.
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
        // "Frozen" becomes "UI/Icon/BinDan"; a name not in the map is used as it stands.
        SpriteDesc d = SpriteLibrary::Get("UI/Icon/" + (it != icons.end() ? it->second : rest));
        // The borrowed description carries the icon's own path, so the requested one is put back.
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
