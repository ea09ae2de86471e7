#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable gates
// every selectable below, blocksRaycasts lets pointers through when off.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from applying here.
    bool ignoreParentGroups = false;

    // Combined state of the groups over obj (itself included).
    static float AlphaOf(const GameObject* obj);
    static bool AllowsInteraction(const GameObject* obj);
    static bool BlocksRaycasts(const GameObject* obj);
};

}  // namespace engine
