#pragma once
// Shortcuts for the screens' layouts (reference 750×1334, y up from the parent's centre), so
// every screen draws its texts, icons, buttons and cards the same way, in the game's look: white
// rounded cards with a blue header, amber gold actions, purple ad actions, grey refusals, dark
// ink on light panels.
//
//   auto* title = ScreenBuild::Label("Title", root, "Ranked 1st", 52, {0, 470}, {700, 80});
//   auto* play = ScreenBuild::Button("startBtn", root, "UI/Button/Confirm", {0, -470}, {360, 120});
//   ScreenBuild::TextById("main_01", play->gameObject(), 40, {0, 0}, {340, 100}, langTexts);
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
class SettingLuanguageTxt;

class ScreenBuild {
public:
    static constexpr engine::Color kInk = engine::Color::Hex(0x2B3442);
    static constexpr engine::Color kMuted = engine::Color::Hex(0x6B7686);
    static constexpr engine::Color kGoldInk = engine::Color::Hex(0xB87400);
    // Height of the lobby's top bar (currencies and level), which stays over some screens.
    static constexpr float kMenuTopBar = 118;

    // Places g at pos (from the parent's centre) with the given size, or moves it there.
    static void Place(engine::GameObject* g, engine::Vector2 pos, engine::Vector2 size);
    static void Place(engine::GameObject* g, engine::Vector2 pos);
    static void Stretch(engine::GameObject* g);

    static engine::GameObject* Group(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                     engine::Vector2 size = {100, 100});
    static engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                                  engine::Vector2 pos, engine::Vector2 size);
    // A text that takes no touch; white with a dark outline unless ink is given.
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int size,
                               engine::Vector2 pos, engine::Vector2 box, bool outlined = true,
                               engine::Color ink = engine::Color::white());
    // A division badge's step numeral, in the badge's point under its star; side is the badge's size.
    static engine::Text* BadgeNumeral(const std::string& name, engine::GameObject* badge, float side, int size);
    // A text whose object name is its text id, filled in the current language and kept in step
    // with it by langTexts.
    static engine::Text* TextById(const std::string& textId, engine::GameObject* parent, int size, engine::Vector2 pos,
                                  engine::Vector2 box, SettingLuanguageTxt* langTexts, bool outlined = true,
                                  engine::Color ink = engine::Color::white());
    // A button with its picture and the press animation; no label.
    static engine::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                                  engine::Vector2 pos, engine::Vector2 size);
    // A horizontal bar: the track and its "fillAmount" child filled from the left.
    static engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size,
                              const std::string& fillSprite);
    // A rounded track of the given tint filled edge to edge from the left by its child fillName;
    // returns the fill.
    static engine::Image* TrackBar(const std::string& name, engine::GameObject* parent, const std::string& fillName,
                                   engine::Vector2 size, engine::Color track, const std::string& fillSprite);
    // A button with a centred "Text" label child; sprite "UI/Button/...".
    static engine::Button* ActionButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                        const std::string& sprite, engine::Vector2 size, int fontSize = 34);
    // A round "×" at the top right of card.
    static engine::Button* CloseCross(engine::GameObject* card, const std::string& name);
    // A full-screen dimmer that also keeps touches from the panels below.
    static engine::Image* Dimmer(engine::GameObject* parent, const std::string& name, float alpha = 0.55f);
    // A white card of size with a blue header strip of height header (0 for none) holding a title.
    static engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size, float header,
                                    const std::string& titleName, engine::Text** title = nullptr);
    // A screen header along the top with its title text (object name = text id) and a back button
    // at its left; below the lobby's top bar when the screen is shown under it.
    static engine::GameObject* Header(engine::GameObject* root, const std::string& titleName, engine::Text** title,
                                      const std::string& backName, engine::Button** back, bool underTopBar = false);

    // A child's text or image by relative path, or null; a child shown or hidden when it exists.
    static engine::Text* TextOf(engine::GameObject* g, const std::string& path);
    static engine::Image* ImageOf(engine::GameObject* g, const std::string& path);
    static void SetActive(engine::GameObject* g, const std::string& path, bool on);
    // The language switch that keeps a screen's TextById texts in step (lastLanguage set to now).
    static SettingLuanguageTxt* LanguageTexts(engine::GameObject* root);
    // "UI/Box/Gold", "UI/Box/Silver", "UI/Box/Bronze" (and "UI/Box/<kind 0..2>"): a chest in
    // its metal colour.
    static void RegisterBoxSprites();
    static std::string BoxSprite(int kind);
    // The strap and lock drawn over a box picture.
    static void ChestTrim(engine::GameObject* box);
};
