/*
 * Collects rects whose layout is out of date and lays them out in one pass. MarkLayoutForRebuild()
 * climbs from a changed rect to the topmost ancestor in an unbroken chain of controlling parents
 * and queues that one. Rebuild() empties the queue, sorts it by depth and runs LayoutNode() on
 * each subtree. The shared Queue holds the pass number, which marks finished rects, and inPass,
 * which makes marks raised by the pass itself fall away.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {
struct Queue {
    std::vector<Ref<RectTransform>> roots;
    bool inPass = false;
    unsigned pass = 0;
    long long laidOut = 0;
    int measurerGeneration = -1;
};
Queue& Q() {
    static Queue q;
    return q;
}

RectTransform* ParentRect(const RectTransform* rt) {
    GameObject* p = rt->gameObject() ? rt->gameObject()->parent() : nullptr;
    return p ? ComponentAs<RectTransform>(p->transform()) : nullptr;
}

// A group or fitter on g reads the sizes of g's children (or g's own content).
bool Controls(const GameObject* g) {
    for (auto& c : g->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())) return true;
    }
    return false;
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent()) ++d;
    return d;
}

}  // namespace

// Parents must be finished before children. Sync() first places the rect against its parent, then
// fitters fix its size, and then groups divide that size among the children; with groups first,
// they would use the old size.
void LayoutRebuilder::LayoutNode(GameObject* g, unsigned pass) {
    if (!g->activeInHierarchy()) return;
    auto* rt = ComponentAs<RectTransform>(g->transform());
    if (rt) {
        rt->layoutPass_ = pass;
        ++Q().laidOut;
        rt->Sync();
        for (auto* f : g->GetComponents<ContentSizeFitter>())
            if (f->enabled()) f->SetLayout();
        for (auto* lg : g->GetComponents<LayoutGroup>())
            if (lg->enabled()) lg->SetLayout();
    }
    for (int i = 0; i < g->childCount(); ++i) LayoutNode(g->GetChild(i), pass);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    Queue& q = Q();
    // The pass itself sets sizes top-down; what it changes is laid out in the same pass.
    if (q.inPass || !rt || !rt->gameObject()) return;
    RectTransform* root = rt;
    for (RectTransform* p = ParentRect(rt); p; p = ParentRect(p)) {
        if (p->layoutQueued_) return;  // a queued ancestor lays this subtree out anyway
        if (!Controls(p->gameObject())) break;
        root = p;
    }
    if (root->layoutQueued_) return;
    root->layoutQueued_ = true;
    q.roots.emplace_back(root);
}

void LayoutRebuilder::Rebuild() {
    Queue& q = Q();
    if (q.inPass) return;
    if (q.measurerGeneration != TextMeasurer::generation()) {
        // Another font measures every text differently.
        q.measurerGeneration = TextMeasurer::generation();
        RebuildAll();
        return;
    }
    for (Canvas* c : Canvas::All()) c->UpdateRootRect();  // only a root canvas acts on it
    if (q.roots.empty()) return;
    // Taken out of the queue first, so the pass works on its own list. Entries whose rect is gone
    // yield null and are skipped.
    auto roots = std::move(q.roots);
    q.roots.clear();
    std::vector<std::pair<int, RectTransform*>> order;
    for (auto& r : roots)
        if (RectTransform* rt = r.get()) {
            rt->layoutQueued_ = false;
            order.emplace_back(Depth(rt->gameObject()), rt);
        }
    // Shallow roots run first. If a child was queued before its ancestor, both are in the list;
    // the ancestor's walk stamps the child with this pass and the loop skips it.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    q.inPass = true;
    unsigned pass = ++q.pass;
    for (auto& [depth, rt] : order)
        if (rt->layoutPass_ != pass) LayoutNode(rt->gameObject(), pass);  // else inside one already laid out
    q.inPass = false;
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas())
            if (auto* rt = ComponentAs<RectTransform>(c->transform())) MarkLayoutForRebuild(rt);
    Rebuild();
}

long long LayoutRebuilder::laidOutCount() { return Q().laidOut; }

void LayoutRebuilder::LayoutNow(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    Queue& q = Q();
    // Restored at the end, so a call from inside a running pass does not end that pass.
    bool nested = q.inPass;
    q.inPass = true;
    LayoutNode(root->gameObject(), ++q.pass);
    q.inPass = nested;
}

void UILayout::Update(RectTransform* root) { LayoutRebuilder::LayoutNow(root); }

void UILayout::UpdateAll() { LayoutRebuilder::Rebuild(); }

}  // namespace engine
