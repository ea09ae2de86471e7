#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForGroups(const GameObject* obj, F f) {
    for (const GameObject* g = obj; g; g = g->parent()) {
        bool stop = false;
        // Walked in place: this runs for every selectable every frame.
        for (auto& c : g->components()) {
            auto* cg = c->IsDestroying() ? nullptr : ComponentAs<CanvasGroup>(c.get());
            if (!cg || !cg->enabled()) continue;
            f(*cg);
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
