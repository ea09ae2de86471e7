#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable gates
// every selectable below, blocksRaycasts lets pointers through when off.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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

    // A group added to or removed from any object.
    void Awake() override { ++changes_; }
    void OnDestroy() override { ++changes_; }
    static uint64_t changes() { return changes_; }

private:
    inline static uint64_t changes_ = 1;
};

// The groups over one object, found once: a control asks every frame whether it may be used.
// Kept while the object and its parents are the same and no group was added or removed anywhere;
// the groups' own fields are read fresh each time.
class CanvasGroupChain {
public:
    bool AllowsInteraction(const GameObject* obj);

private:
    bool Valid(const GameObject* obj) const;
    void Build(const GameObject* obj);

    std::vector<const GameObject*> objects_;  // obj, then its parents
    std::vector<std::pair<Ref<CanvasGroup>, size_t>> groups_;  // in walk order, with their object's index
    uint64_t seen_ = 0;
};

}  // namespace engine
