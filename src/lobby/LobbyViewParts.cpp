/*
 * Builds two bare pieces for panel views: a picture that works as a button, and a stretched root
 * with a dimmer as its child.
 */
#include "lobby/LobbyViewParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"

using namespace engine;
using SB = ScreenBuild;

Button* LobbyViewParts::Cover(GameObject* parent, const std::string& name, const std::string& sprite, Color tint, Vector2 size) {
    Image* img = UI::CreateImage(name, parent, sprite, size);
    img->color = tint;
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->transition = Selectable::Transition::None;
    return b;
}

GameObject* LobbyViewParts::DimmedRoot(GameObject& root, float dim) {
    // The root is stretched first, because the dimmer is laid out inside it.
    root.AddComponent<RectTransform>()->Stretch();
    SB::Dimmer(&root, "Dim", dim)->raycastTarget = true;
    return &root;
}
