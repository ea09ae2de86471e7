#pragma once
// Building blocks of the garage screens' templates, in the game's look: white rounded cards with
// a blue header, amber gold actions, purple ad actions, grey refusals, dark ink on light panels.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace GarageUi {

inline constexpr engine::Color kInk = engine::Color::Hex(0x2B3442);
inline constexpr engine::Color kMuted = engine::Color::Hex(0x6B7686);
inline constexpr engine::Color kGoldInk = engine::Color::Hex(0xB87400);

engine::RectTransform* RT(engine::GameObject* g);
// Places g at pos from its parent's centre (anchored in the middle).
void Place(engine::GameObject* g, engine::Vector2 pos);
void Stretch(engine::GameObject* g);

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Vector2 box, engine::Color color = kInk, bool outline = false);
engine::Image* Icon(engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size);
// A button with a centred "Text" label child (object name name); sprite "UI/Button/...".
engine::Button* ActionButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& sprite, engine::Vector2 size, int fontSize = 34);
// A round "×" at the top right of card.
engine::Button* CloseCross(engine::GameObject* card, const std::string& name);
// A full-screen dimmer that also keeps touches from the panels below.
engine::Image* Dimmer(engine::GameObject* parent, const std::string& name, float alpha = 0.55f);
// A white card of size with a blue header strip of height header (0 for none) holding a title.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size, float header,
                         const std::string& titleName, engine::Text** title = nullptr);
// A horizontal filled bar (track + fill) of size; returns the fill image.
engine::Image* Bar(engine::GameObject* parent, const std::string& name, const std::string& fillName, engine::Vector2 size,
                   engine::Color track, const std::string& fillSprite);

// A child's text or image by relative path, or null; a child shown or hidden when it exists.
engine::Text* TextOf(engine::GameObject* g, const std::string& path);
engine::Image* ImageOf(engine::GameObject* g, const std::string& path);
void SetActive(engine::GameObject* g, const std::string& path, bool on);

// A car's division badge: the icon of its division, the crown bar toward the next one (full at
// the top, 31) with its counter, and the division's label.
struct DivisionParts {
    std::string icon, fill, counter, label;
};
void FillDivision(engine::GameObject* root, const DivisionParts& parts, int car);

// Height of the lobby's top bar (currencies and level), which stays over the garage screens.
inline constexpr float kMenuTopBar = 118;

// A screen header along the top with its title text (object name = text id) and a back button
// at its left; below the lobby's top bar when the screen is shown under it.
engine::GameObject* Header(engine::GameObject* root, const std::string& titleName, engine::Text** title,
                           const std::string& backName, engine::Button** back, bool underTopBar = false);

// Garage sprites: car pictures "Garage/Car/<n>", fragment icons "Garage/Debris/<n>", box
// pictures "Garage/Box/<k>", glow "Garage/Glow". Registered once.
void RegisterSprites();
std::string CarSprite(int car);
std::string DebrisSprite(int car);
std::string BoxSprite(int kind);

}  // namespace GarageUi
