/*
 * Builds ready-made interface objects by creating a game object and adding its components in a
 * working order. The canvas, image and text helpers start from CreateUIObject, and a button is put
 * together from the image and text helpers.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::UI {

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    // Must come before any sizing: the helpers below cast transform() to RectTransform without a
    // check.
    g->AddComponent<RectTransform>();
    return g;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent, float match) {
    GameObject* g = CreateUIObject(name, parent);
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    g->AddComponent<GraphicRaycaster>();
    // The scaler and its match value are already in place when the root rect is updated; keep that
    // order.
    c->UpdateRootRect();
    return c;
}

EventSystem* CreateEventSystem(const std::string& name) {
    return GameObject::Create(name)->AddComponent<EventSystem>();
}

Image* CreateImage(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size) {
    GameObject* g = CreateUIObject(name, parent);
    static_cast<RectTransform*>(g->transform())->SetSizeDelta(size);
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    // With an empty sprite name the type stays whatever Image starts with.
    if (!sprite.empty()) img->type = Image::Type::Sliced;
    return img;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, int fontSize, Vector2 size) {
    GameObject* g = CreateUIObject(name, parent);
    static_cast<RectTransform*>(g->transform())->SetSizeDelta(size);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label, const std::string& sprite, Vector2 size) {
    Image* img = CreateImage(name, parent, sprite, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    // As a child of the image's object, the label still counts as the button in UI::IsReachable
    // when it is the topmost hit.
    Text* t = CreateText("Text", img->gameObject(), label, 34);
    static_cast<RectTransform*>(t->transform())->Stretch();
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    return b;
}

}  // namespace engine::UI
