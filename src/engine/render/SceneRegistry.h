#pragma once
// The enabled components of one kind in the current world, in the order they were enabled, so
// that a frame does not search the object tree for cameras, renderers and lights.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class SceneRegistry {
public:
    static void Add(T* c) {
        auto& all = List();
        for (auto& r : all)
            if (r.get() == c) return;
        all.emplace_back(c);
    }
    // Live, enabled and active ones of the current world; dead handles are dropped.
    static std::vector<T*> Live() {
        auto& all = List();
        all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<T>& r) { return !r; }), all.end());
        std::vector<T*> out;
        World* w = World::CurrentOrNull();
        for (auto& r : all)
            if (r->isActiveAndEnabled() && &r->gameObject()->world() == w) out.push_back(r.get());
        return out;
    }

    // The first of Live() that pred accepts, or null, without building the list.
    template <class Pred> static T* FirstLive(Pred pred) {
        World* w = World::CurrentOrNull();
        for (auto& r : List())
            if (T* c = r.get())
                if (c->isActiveAndEnabled() && &c->gameObject()->world() == w && pred(c)) return c;
        return nullptr;
    }

private:
    static std::vector<Ref<T>>& List() {
        static std::vector<Ref<T>> all;
        return all;
    }
};

}  // namespace engine
