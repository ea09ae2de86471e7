#include "engine/ui/UI.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct Batch {
    int sortingOrder;
    int seq;
    std::vector<UIGraphicEntry> entries;
    std::vector<std::pair<uint32_t, uint32_t>> chains;  // per entry, its objects in Collector::chains
};

struct VisitState {
    Matrix4x4 m;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

std::array<Vector2, 4> ScreenCorners(const RectTransform* rt, const Matrix4x4& m, const CanvasCamera* cam) {
    auto lc = rt->GetLocalCorners();
    std::array<Vector2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = RectTransformUtility::WorldToScreenPoint(cam, m.MultiplyPoint3x4(lc[i]));
    return out;
}

Rect ScreenBounds(const RectTransform* rt, const Matrix4x4& m, const CanvasCamera* cam) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& s : ScreenCorners(rt, m, cam)) {
        x0 = std::min(x0, s.x); y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// What a component is to the interface passes, worked out once per dynamic type: the passes
// visit every object of every canvas several times a frame, and a failed dynamic_cast per
// component and kind costs more than the rest of the walk.
enum Kind : unsigned { kCanvas = 1, kCanvasGroup = 2, kRectMask = 4, kGraphic = 8, kRect = 16 };
unsigned KindOf(const Component* c) {
    // By the class's type index: comparing type names is the cost being avoided.
    constexpr unsigned kUnknown = ~0u;
    static std::vector<unsigned> kinds;
    size_t i = size_t(c->TypeIndex());
    if (i >= kinds.size()) kinds.resize(i + 1, kUnknown);
    if (kinds[i] != kUnknown) return kinds[i];
    unsigned k = (dynamic_cast<const Canvas*>(c) ? kCanvas : 0u) | (dynamic_cast<const CanvasGroup*>(c) ? kCanvasGroup : 0u) |
                 (dynamic_cast<const RectMask2D*>(c) ? kRectMask : 0u) | (dynamic_cast<const Graphic*>(c) ? kGraphic : 0u) |
                 (dynamic_cast<const RectTransform*>(c) ? kRect : 0u);
    return kinds[i] = k;
}

struct Collector {
    std::vector<Batch> batches;
    Canvas* root = nullptr;
    const CanvasCamera* camera = nullptr;
    bool raycastable = false;
    float scale = 1;

    void Visit(GameObject* g, VisitState st, size_t batch, bool isRoot) {
        if (!g->activeInHierarchy() || g->IsDestroying()) return;
        if (recording) path.push_back(g);
        VisitNode(g, st, batch, isRoot);
        if (recording) path.pop_back();
    }

    void VisitNode(GameObject* g, VisitState& st, size_t batch, bool isRoot) {
        Transform* t = g->transform();
        st.m = isRoot ? t->localToWorldMatrix()
                      : st.m * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        auto& comps = g->components();
        kinds.clear();
        unsigned all = 0;
        for (auto& comp : comps) {
            unsigned k = comp->IsDestroying() ? 0u : KindOf(comp.get());
            kinds.push_back(k);
            all |= k;
        }
        if (!isRoot && (all & kCanvas)) {
            Canvas* c = nullptr;
            for (size_t i = 0; i < comps.size() && !c; ++i)
                if (kinds[i] & kCanvas) c = static_cast<Canvas*>(comps[i].get());
            if (recording) canvases.push_back(c);
            if (!c->enabled()) return;  // a disabled canvas hides its content
            if (c->overrideSorting) {
                batches.push_back({c->sortingOrder, int(batches.size()), {}, {}});
                batch = batches.size() - 1;
            }
        }
        RectTransform* rt = KindOf(t) & kRect ? static_cast<RectTransform*>(t) : nullptr;
        if (!rt) plainTransform = true;
        for (size_t i = 0; i < comps.size() && (all & (kCanvasGroup | kRectMask)); ++i) {
            Component* comp = comps[i].get();
            if (!(kinds[i] & (kCanvasGroup | kRectMask)) || !comp->enabled()) continue;
            if (kinds[i] & kCanvasGroup) {
                auto* cg = static_cast<CanvasGroup*>(comp);
                if (cg->ignoreParentGroups) { st.alpha = 1; st.blocks = true; }
                st.alpha *= cg->alpha;
                st.blocks = st.blocks && cg->blocksRaycasts;
            } else {
                if (!rt) continue;
                Rect r = ScreenBounds(rt, st.m, camera);
                st.clip = st.clipped ? Intersect(st.clip, r) : r;
                st.clipped = true;
            }
        }
        for (size_t i = 0; i < comps.size() && (all & kGraphic); ++i) {
            Component* comp = comps[i].get();
            if (!(kinds[i] & kGraphic) || !comp->enabled()) continue;
            {
                auto* gr = static_cast<Graphic*>(comp);
                UIGraphicEntry e;
                e.graphic = gr;
                e.rect = rt;
                e.canvas = root;
                e.toWorld = st.m;
                e.camera = camera;
                e.alpha = st.alpha;
                e.clipped = st.clipped;
                e.clip = st.clip;
                e.blocksRaycasts = st.blocks;
                e.raycastable = raycastable;
                e.sortingOrder = batches[batch].sortingOrder;
                e.scaleFactor = scale;
                batches[batch].entries.push_back(e);
                if (recording) {
                    batches[batch].chains.emplace_back(uint32_t(chains.size()), uint32_t(chains.size() + path.size()));
                    chains.insert(chains.end(), path.begin(), path.end());
                }
            }
        }
        for (int i = 0; i < g->childCount(); ++i) Visit(g->GetChild(i), st, batch, false);
    }

    std::vector<unsigned> kinds;  // scratch: the kinds of the components being visited

    // For the hit test cache: the objects from the root canvas down to each graphic, every
    // nested canvas met, and whether an object without a rect transform was met.
    bool recording = false;
    std::vector<GameObject*> path, chains;
    std::vector<Canvas*> canvases;
    bool plainTransform = false;
};

// The root canvases of the current world in draw order.
std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void CollectAll(Collector& col, const std::vector<Canvas*>& roots) {
    for (Canvas* c : roots) {
        col.root = c;
        col.camera = c->worldCamera();
        col.scale = c->scaleFactor();
        auto* rc = c->GetComponent<GraphicRaycaster>();
        col.raycastable = rc && rc->enabled();
        col.batches.push_back({c->sortingOrder, int(col.batches.size()), {}, {}});
        col.Visit(c->gameObject(), VisitState{}, col.batches.size() - 1, true);
    }
    std::stable_sort(col.batches.begin(), col.batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
}
}  // namespace

std::vector<UIGraphicEntry> UI::CollectGraphics() {
    UILayout::UpdateAll();
    Collector col;
    CollectAll(col, RootCanvases());
    std::vector<UIGraphicEntry> out;
    for (auto& b : col.batches) out.insert(out.end(), b.entries.begin(), b.entries.end());
    return out;
}

void UI::BuildDrawList(UIDrawList& list) {
    list.Clear();
    for (const auto& e : CollectGraphics()) {
        UIDrawContext ctx;
        ctx.toWorld = e.toWorld;
        ctx.camera = e.camera;
        ctx.alpha = e.alpha;
        ctx.clipped = e.clipped;
        ctx.clip = e.clip;
        ctx.sortingOrder = e.sortingOrder;
        ctx.scaleFactor = e.scaleFactor;
        ctx.out = &list.items;
        e.graphic->PopulateDrawItems(ctx);
    }
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i].order = int(i);
}

namespace {
// Inside a convex quad whichever way round it winds.
bool InQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[size_t(i)], b = q[size_t((i + 1) % 4)];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

std::vector<RaycastResult> Raycast(Vector2 sp, bool firstOnly) {
    auto entries = UI::CollectGraphics();
    std::vector<RaycastResult> out;
    for (size_t i = entries.size(); i-- > 0;) {
        const auto& e = entries[i];
        if (!e.raycastable || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(sp)) continue;
        if (!e.rect || !InQuad(ScreenCorners(e.rect, e.toWorld, e.camera), sp)) continue;
        if (!e.graphic->HitTest(sp)) continue;
        out.push_back({e.graphic->gameObject(), e.graphic, e.sortingOrder, int(i)});
        if (firstOnly) break;
    }
    return out;
}

// What hit tests keep between calls: every graphic of the canvases in draw order, with the
// objects from its root canvas down to it, and the canvases whose sorting gave that order. A hit
// test under a held finger runs every frame; walking every tree for it cost more than the rest of
// the interface. Poses, rects, flags, canvas groups, masks, raycasters, activity and pending
// destruction are read fresh at each test. The shape of the trees (objects shown, added, moved
// or re-ordered, graphics and canvases turned on or off) is kept until MarkTreeChanged; the
// rect transforms, graphics and canvases report those changes from their hooks, so a tree with
// an object that has no rect transform is never kept.
uint64_t treeChanges = 1;

struct CanvasKey {
    Ref<Canvas> canvas;
    int sortingOrder;
    bool overrideSorting, enabled, destroying;
    bool Same() const {
        const Canvas* c = canvas.get();
        return c && c->sortingOrder == sortingOrder && c->overrideSorting == overrideSorting &&
               c->enabled() == enabled && c->IsDestroying() == destroying;
    }
};

struct HitCandidate {
    Ref<Graphic> graphic;
    uint32_t root;  // index of its root canvas in HitCache::canvases
    uint32_t chainBegin, chainEnd;  // its objects in HitCache::chains, root canvas first
};

struct HitCache {
    uint64_t seen = 0;  // treeChanges when built; 0 when there is nothing kept
    World* world = nullptr;
    std::vector<CanvasKey> canvases;  // the root canvases in draw order, then the nested ones met
    size_t rootCount = 0;
    std::vector<HitCandidate> candidates;  // in draw order
    std::vector<GameObject*> chains;

    bool Valid() const {
        if (seen != treeChanges || world != World::CurrentOrNull()) return false;
        for (auto& k : canvases)
            if (!k.Same()) return false;
        return true;
    }

    void Build() {
        seen = 0;
        canvases.clear();
        candidates.clear();
        chains.clear();
        Collector col;
        col.recording = true;
        std::vector<Canvas*> roots = RootCanvases();
        CollectAll(col, roots);
        if (col.plainTransform) return;
        auto key = [](Canvas* c) { return CanvasKey{c, c->sortingOrder, c->overrideSorting, c->enabled(), c->IsDestroying()}; };
        for (Canvas* c : roots) canvases.push_back(key(c));
        rootCount = roots.size();
        for (Canvas* c : col.canvases) canvases.push_back(key(c));
        chains = std::move(col.chains);
        for (auto& b : col.batches)
            for (size_t i = 0; i < b.entries.size(); ++i) {
                uint32_t root = uint32_t(std::find(roots.begin(), roots.end(), b.entries[i].canvas) - roots.begin());
                candidates.push_back({const_cast<Graphic*>(b.entries[i].graphic), root, b.chains[i].first, b.chains[i].second});
            }
        seen = treeChanges;
        world = World::CurrentOrNull();
    }

    // Whether sp hits the candidate, walking its objects as the collector does. Null when the
    // candidate is gone, which only a missed report can cause.
    std::optional<bool> Hits(const HitCandidate& h, Vector2 sp, const CanvasCamera* camera) const {
        const Graphic* gr = h.graphic.get();
        if (!gr) return std::nullopt;
        if (!gr->raycastTarget || !gr->enabled() || gr->IsDestroying()) return false;
        Matrix4x4 m;
        bool blocks = true, clipped = false;
        Rect clip;
        RectTransform* rt = nullptr;
        for (uint32_t k = h.chainBegin; k < h.chainEnd; ++k) {
            GameObject* g = chains[k];
            if (!g->activeInHierarchy() || g->IsDestroying()) return false;
            Transform* t = g->transform();
            if (!(KindOf(t) & kRect)) return std::nullopt;
            rt = static_cast<RectTransform*>(t);
            m = k == h.chainBegin ? t->localToWorldMatrix()
                                  : m * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
            for (auto& comp : g->components()) {
                if (comp->IsDestroying() || !comp->enabled()) continue;
                unsigned kind = KindOf(comp.get());
                if (kind & kCanvasGroup) {
                    auto* cg = static_cast<CanvasGroup*>(comp.get());
                    if (cg->ignoreParentGroups) blocks = true;
                    blocks = blocks && cg->blocksRaycasts;
                } else if (kind & kRectMask) {
                    Rect r = ScreenBounds(rt, m, camera);
                    clip = clipped ? Intersect(clip, r) : r;
                    clipped = true;
                }
            }
        }
        if (!blocks || (clipped && !clip.Contains(sp))) return false;
        if (!rt || !InQuad(ScreenCorners(rt, m, camera), sp)) return false;
        return gr->HitTest(sp);
    }

    // The topmost graphic's object under sp; null when nothing is hit, none when the kept
    // shape is no longer the trees'.
    std::optional<GameObject*> Top(Vector2 sp) const {
        // Per root canvas: its raycaster and camera as they are now.
        std::vector<std::pair<bool, const CanvasCamera*>> roots;
        for (size_t i = 0; i < rootCount; ++i) {
            Canvas* c = canvases[i].canvas.get();
            auto* rc = c->GetComponent<GraphicRaycaster>();
            roots.emplace_back(rc && rc->enabled(), c->worldCamera());
        }
        for (size_t i = candidates.size(); i-- > 0;) {
            const HitCandidate& h = candidates[i];
            if (h.root >= roots.size()) return std::nullopt;
            if (!roots[h.root].first) continue;
            auto hit = Hits(h, sp, roots[h.root].second);
            if (!hit) return std::nullopt;
            if (*hit) return h.graphic->gameObject();
        }
        return nullptr;
    }
};

HitCache& Cache() {
    static HitCache cache;
    return cache;
}
}  // namespace

void UI::MarkTreeChanged() { ++treeChanges; }

std::vector<RaycastResult> UI::RaycastAll(Vector2 sp) { return Raycast(sp, false); }

GameObject* UI::HitTest(Vector2 sp) {
    UILayout::UpdateAll();
    HitCache& cache = Cache();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!cache.Valid()) cache.Build();
        if (!cache.seen) break;
        if (auto top = cache.Top(sp)) return *top;
        cache.seen = 0;
    }
    auto hits = Raycast(sp, true);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::optional<Rect> UI::ScreenRect(const GameObject* obj) {
    if (!obj) return std::nullopt;
    auto* rt = ComponentAs<RectTransform>(obj->transform());
    if (!rt) return std::nullopt;
    UILayout::UpdateAll();
    auto* canvas = obj->GetComponentInParent<Canvas>();
    const CanvasCamera* cam = canvas ? canvas->worldCamera() : nullptr;
    return ScreenBounds(rt, rt->localToWorldMatrix(), cam);
}

std::optional<Vector2> UI::ScreenCenter(const GameObject* obj) {
    auto r = ScreenRect(obj);
    if (!r) return std::nullopt;
    return r->center();
}

bool UI::IsReachable(const GameObject* obj, Vector2 sp) {
    GameObject* hit = HitTest(sp);
    return hit && (hit == obj || hit->IsChildOf(obj));
}

}  // namespace engine
