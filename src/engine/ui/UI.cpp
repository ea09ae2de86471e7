#include "engine/ui/UI.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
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
            if (!c->enabled()) return;  // a disabled canvas hides its content
            if (c->overrideSorting) {
                batches.push_back({c->sortingOrder, int(batches.size()), {}});
                batch = batches.size() - 1;
            }
        }
        RectTransform* rt = KindOf(t) & kRect ? static_cast<RectTransform*>(t) : nullptr;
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
                auto corners = rt->GetLocalCorners();
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (auto& p : corners) {
                    Vector2 s = RectTransformUtility::WorldToScreenPoint(camera, st.m.MultiplyPoint3x4(p));
                    x0 = std::min(x0, s.x); y0 = std::min(y0, s.y);
                    x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
                }
                Rect r = Rect::MinMax(x0, y0, x1, y1);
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
            }
        }
        for (int i = 0; i < g->childCount(); ++i) Visit(g->GetChild(i), st, batch, false);
    }

    std::vector<unsigned> kinds;  // scratch: the kinds of the components being visited
};
}  // namespace

std::vector<UIGraphicEntry> UI::CollectGraphics() {
    UILayout::UpdateAll();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Collector col;
    for (Canvas* c : roots) {
        col.root = c;
        col.camera = c->worldCamera();
        col.scale = c->scaleFactor();
        auto* rc = c->GetComponent<GraphicRaycaster>();
        col.raycastable = rc && rc->enabled();
        col.batches.push_back({c->sortingOrder, int(col.batches.size()), {}});
        col.Visit(c->gameObject(), VisitState{}, col.batches.size() - 1, true);
    }
    std::stable_sort(col.batches.begin(), col.batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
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

std::array<Vector2, 4> ScreenCorners(const RectTransform* rt, const Matrix4x4& m, const CanvasCamera* cam) {
    auto lc = rt->GetLocalCorners();
    std::array<Vector2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = RectTransformUtility::WorldToScreenPoint(cam, m.MultiplyPoint3x4(lc[i]));
    return out;
}
}  // namespace

namespace {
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
}  // namespace

std::vector<RaycastResult> UI::RaycastAll(Vector2 sp) { return Raycast(sp, false); }

GameObject* UI::HitTest(Vector2 sp) {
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
    auto c = ScreenCorners(rt, rt->localToWorldMatrix(), cam);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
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
