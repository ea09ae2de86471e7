#pragma once
// Shortcuts for the screens' layouts (reference 750×1334, y up from the parent's centre), so
// every screen draws its texts, icons and buttons the same way.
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
    static engine::RectTransform* RT(engine::GameObject* g);
    // Places g at pos (from the parent's centre) with the given size.
    static void Place(engine::GameObject* g, engine::Vector2 pos, engine::Vector2 size);
    static void Stretch(engine::GameObject* g);

    static engine::GameObject* Group(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                     engine::Vector2 size = {100, 100});
    static engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                                  engine::Vector2 pos, engine::Vector2 size);
    // A text that takes no touch; white with a dark outline unless ink is given.
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int size,
                               engine::Vector2 pos, engine::Vector2 box, bool outlined = true,
                               engine::Color ink = engine::Color::white());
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
    // The language switch that keeps a screen's TextById texts in step (lastLanguage set to now).
    static SettingLuanguageTxt* LanguageTexts(engine::GameObject* root);
    // "UI/Box/Gold", "UI/Box/Silver", "UI/Box/Bronze" (and "UI/Box/<kind 0..2>"): a chest in
    // its metal colour.
    static void RegisterBoxSprites();
    static std::string BoxSprite(int kind);
    // The strap and lock drawn over a box picture.
    static void ChestTrim(engine::GameObject* box);
};
