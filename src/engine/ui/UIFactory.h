#pragma once
// Shortcuts for building interface trees in code (templates, tests, tools).
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Image;
class Text;

namespace UI {
// An object with a RectTransform (100×100, centred) under parent.
GameObject* CreateUIObject(const std::string& name, GameObject* parent);
// A root canvas that scales from the 750×1334 reference, with a raycaster.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr, float matchWidthOrHeight = 0.5f);
EventSystem* CreateEventSystem(const std::string& name = "EventSystem");
Image* CreateImage(const std::string& name, GameObject* parent, const std::string& sprite = "", Vector2 size = {100, 100});
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, int fontSize = 28, Vector2 size = {300, 50});
// A button with an image and a centred "Text" label child.
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label, const std::string& sprite = "UI/Button/Confirm",
                     Vector2 size = {240, 88});
}  // namespace UI

}  // namespace engine
