/*
 * Ties graphics to layout and drawing: enabling or disabling one marks the tree and its layout as
 * changed, and AddQuad turns local corners into screen-space draw items with the context's alpha
 * and clip applied.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentAs<RectTransform>(transform()); }

void Graphic::OnEnable() {
    UI::MarkTreeChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
void Graphic::OnDisable() {
    UI::MarkTreeChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// The search starts at the graphic's own object and passes over disabled canvases.
Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Vector2 UIDrawContext::ToScreen(Vector2 local) const {
    Vector3 w = toWorld.MultiplyPoint3x4(Vector3(local.x, local.y, 0));
    return RectTransformUtility::WorldToScreenPoint(camera, w);
}

UIDrawItem* UIDrawContext::AddQuad(const Graphic* g, const std::array<Vector2, 4>& local,
                                   const std::array<Vector2, 4>& uv, Color color, const std::string& texture) {
    color.a *= alpha;
    if (color.a <= 0 || !out) return nullptr;
    UIDrawItem item;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        item.corners[size_t(i)] = ToScreen(local[size_t(i)]);
        x0 = std::min(x0, item.corners[size_t(i)].x);
        x1 = std::max(x1, item.corners[size_t(i)].x);
        y0 = std::min(y0, item.corners[size_t(i)].y);
        y1 = std::max(y1, item.corners[size_t(i)].y);
    }
    // Tests the bounding box of the screen corners. A quad that only touches the clip edge is
    // dropped; one partly inside is kept whole, with the clip rect stored in the item.
    if (clipped && (x1 <= clip.xMin() || x0 >= clip.xMax() || y1 <= clip.yMin() || y0 >= clip.yMax())) return nullptr;
    item.uv = uv;
    item.color = color;
    item.texture = texture;
    item.clipped = clipped;
    item.clip = clip;
    item.sortingOrder = sortingOrder;
    item.graphic = g;
    out->push_back(std::move(item));
    // Points into the vector, so it is valid only until the next item is added.
    return &out->back();
}

}  // namespace engine

