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

bool CanvasGroupChain::Valid(const GameObject* obj) const {
    if (seen_ != CanvasGroup::changes()) return false;
    size_t i = 0;
    for (const GameObject* g = obj; g; g = g->parent(), ++i)
        if (i >= objects_.size() || objects_[i] != g) return false;
    return i == objects_.size();
}

void CanvasGroupChain::Build(const GameObject* obj) {
    objects_.clear();
    groups_.clear();
    for (const GameObject* g = obj; g; g = g->parent()) {
        for (auto& c : g->components())
            if (auto* cg = ComponentAs<CanvasGroup>(c.get())) groups_.emplace_back(cg, objects_.size());
        objects_.push_back(g);
    }
    seen_ = CanvasGroup::changes();
}

bool CanvasGroupChain::AllowsInteraction(const GameObject* obj) {
    // Only an object in the world is sure to have told of every group above it (a group is
    // counted when it wakes, which it does once its object is shown).
    if (!obj || !obj->activeInHierarchy()) return CanvasGroup::AllowsInteraction(obj);
    if (!Valid(obj)) Build(obj);
    bool ok = true, stop = false;
    size_t at = 0;
    for (auto& [ref, index] : groups_) {
        if (index != at) {
            if (stop) break;
            at = index;
        }
        const CanvasGroup* cg = ref.get();
        if (!cg) {  // freed without a word: walk as before
            seen_ = 0;
            return CanvasGroup::AllowsInteraction(obj);
        }
        if (cg->IsDestroying() || !cg->enabled()) continue;
        ok = ok && cg->interactable;
        stop = stop || cg->ignoreParentGroups;
    }
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
