#pragma once
// Turns pointer input into interface events each frame, at the start of the frame (the Input
// phase): raycast to the topmost target, then enter/exit, down, up, click, drag (past a
// threshold in pixels), drop, scroll, select and deselect, each bubbling to the nearest handler.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The enabled event system (the last one enabled).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* obj);
    // Whether a pointer is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // One frame of input; the world calls it in the Input phase.
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sends an event to the nearest handler from obj upwards; returns the object that took it.
    template <class H, class E, class F>
    static GameObject* ExecuteHierarchy(GameObject* obj, E& data, F call);
    template <class H>
    static GameObject* GetEventHandler(GameObject* obj);
    // Sends to obj's own handlers only; true when it had one.
    template <class H, class E, class F>
    static bool Execute(GameObject* obj, E& data, F call);

private:
    // What one pointer is doing. The objects it refers to are handles; the event data's raw
    // pointers are filled from them before each call, so a handler never sees a freed object.
    // Shared: a handler may turn the system off, which drops the records, while one is in use.
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> enter, press, rawPress, drag, currentRaycast, pressRaycast;
        Ref<GameObject> lastPress;  // what took the previous press, for click counts
        std::vector<Ref<GameObject>> hovered;  // every object under the pointer that got enter
        bool down = false;
        bool ended = false;  // the system was turned off: send nothing more
    };
    void HandleDown(Pointer& p, Vector2 pos);
    void HandleMove(Pointer& p, Vector2 pos);
    void HandleUp(Pointer& p, Vector2 pos);
    void UpdateHover(Pointer& p, GameObject* over);
    void Refresh(Pointer& p);
    GameObject* RaycastTop(Vector2 pos) const;

    std::shared_ptr<Pointer> Record(int pointerId);

    std::map<int, std::shared_ptr<Pointer>> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

// ---- templates

template <class H>
bool HasActiveHandler(GameObject* obj) {
    for (auto& c : obj->components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && ComponentAs<H>(c.get())) return true;
    return false;
}

template <class H, class E, class F>
bool EventSystem::Execute(GameObject* obj, E& data, F call) {
    if (!obj || !IsAlive(obj)) return false;
    // Copy out first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && ComponentAs<H>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = ComponentAs<H>(c);
        World::Guard(c, "event handler", [&] { call(*h, data); });
    }
    return !targets.empty();
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->parent())
        if (HasActiveHandler<H>(g)) return g;
    return nullptr;
}

template <class H, class E, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* obj, E& data, F call) {
    GameObject* target = GetEventHandler<H>(obj);
    if (target) Execute<H>(target, data, call);
    return target;
}

}  // namespace engine
