#include "engine/ui/UI.h"

#include <algorithm>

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
        if (auto* c = g->GetComponent<Canvas>(); c && !isRoot) {
            if (!c->enabled()) return;  // a disabled canvas hides its content
            if (c->overrideSorting) {
                batches.push_back({c->sortingOrder, int(batches.size()), {}});
                batch = batches.size() - 1;
            }
        }
        for (auto& comp : g->components()) {
            if (comp->IsDestroying() || !comp->enabled()) continue;
            if (auto* cg = dynamic_cast<CanvasGroup*>(comp.get())) {
                if (cg->ignoreParentGroups) { st.alpha = 1; st.blocks = true; }
                st.alpha *= cg->alpha;
                st.blocks = st.blocks && cg->blocksRaycasts;
            } else if (dynamic_cast<RectMask2D*>(comp.get())) {
                auto* rt = dynamic_cast<RectTransform*>(t);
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
        for (auto& comp : g->components()) {
            if (comp->IsDestroying() || !comp->enabled()) continue;
            if (auto* gr = dynamic_cast<Graphic*>(comp.get())) {
                UIGraphicEntry e;
                e.graphic = gr;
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

std::vector<RaycastResult> UI::RaycastAll(Vector2 sp) {
    auto entries = CollectGraphics();
    std::vector<RaycastResult> out;
    for (size_t i = entries.size(); i-- > 0;) {
        const auto& e = entries[i];
        if (!e.raycastable || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(sp)) continue;
        auto* rt = e.graphic->rectTransform();
        if (!rt || !InQuad(ScreenCorners(rt, e.toWorld, e.camera), sp)) continue;
        if (!e.graphic->HitTest(sp)) continue;
        out.push_back({e.graphic->gameObject(), e.graphic, e.sortingOrder, int(i)});
    }
    return out;
}

GameObject* UI::HitTest(Vector2 sp) {
    auto hits = RaycastAll(sp);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::optional<Rect> UI::ScreenRect(const GameObject* obj) {
    if (!obj) return std::nullopt;
    auto* rt = dynamic_cast<RectTransform*>(obj->transform());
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
