/*
 * Keeps a list of canvases, works out which one is the root of a tree, and fits each root's rect
 * to the screen. Canvases enter the registry when first enabled, and All filters it down to the
 * usable ones. UpdateRootRect takes a factor from the CanvasScaler, if an enabled one is present,
 * and writes scale, position and size to the RectTransform. Sorting order and camera are resolved
 * by walking up through the enabled canvases above.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}
}  // namespace

void Canvas::Awake() {
    UI::MarkTreeChanged();  // even disabled, a canvas hides what is below it
    if (!ComponentAs<RectTransform>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UI::MarkTreeChanged();
    auto& reg = Registry();
    // Disabling leaves the entry in place, so a canvas enabled again keeps its old position
    // instead of being listed twice.
    for (auto& r : reg)
        if (r.get() == this) return;
    reg.emplace_back(this);
    seenScreen_ = -1;
}

void Canvas::OnDisable() { UI::MarkTreeChanged(); }

std::vector<Canvas*> Canvas::All() {
    auto& reg = Registry();
    // Entries whose canvas is gone are dropped first, since the loop below dereferences every
    // remaining one.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Ref<Canvas>& r) { return !r; }), reg.end());
    std::vector<Canvas*> out;
    out.reserve(reg.size());
    World* w = World::CurrentOrNull();
    for (auto& r : reg)
        if (r->isActiveAndEnabled() && &r->gameObject()->world() == w) out.push_back(r.get());
    return out;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// Without overrideSorting the nearest enabled canvas above decides, recursively: under a root of
// order 5, a nested canvas with sortingOrder 9 still gets 5.
int Canvas::EffectiveSortingOrder() {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return c->EffectiveSortingOrder();
    return sortingOrder;
}

const CanvasCamera* Canvas::worldCamera() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    // One of the two functions is enough to count as a camera, so a caller must test the one it
    // needs.
    if (!root->camera.worldToScreen && !root->camera.screenPointToRay) return nullptr;
    return &root->camera;
}

float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const Asked& a = asked_;
    if (askedValid_ && a.reference.x == referenceResolution.x &&
        a.reference.y == referenceResolution.y && a.match == matchWidthOrHeight && a.width == w && a.height == h)
        return a.scale;
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    // Blending logarithms makes opposite deviations cancel: twice the reference width and half its
    // height at match 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    float s = std::pow(2.0f, lw + (lh - lw) * m);
    asked_ = {referenceResolution, matchWidthOrHeight, w, h, s};
    askedValid_ = true;
    return s;
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas()) return;
    auto* rt = ComponentAs<RectTransform>(transform());
    if (!rt) return;
    float w = float(Screen::width()), h = float(Screen::height());
    CanvasScaler* scaler = Scaler();
    float s = scaler && scaler->enabled() ? scaler->ComputeScale(w, h) : 1.0f;
    // Written as a negation to catch NaN as well as zero; a screen side of 0 sends log2 to minus
    // infinity and can yield either.
    if (!(s > 0)) s = 1;
    scaleFactor_ = s;
    Vector2 size{w / s, h / s};
    bool changed = seenScreen_ != Screen::version() || rt->sizeDelta() != size || rt->localScale() != Vector3(s, s, s);
    seenScreen_ = Screen::version();
    if (!changed) return;
    GameObject* parent = gameObject()->parent();
    Vector3 ps = parent ? parent->transform()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // Dividing by the parent's world scale leaves the root with a world scale of s, so a size of w
    // / s spans w pixels. A zero parent scale skips the division.
    rt->SetLocalScale({div(s, ps.x), div(s, ps.y), div(s, ps.z)});
    rt->SetLocalRotation(Quaternion::identity());
    Vector3 centre{w / 2, h / 2, 0};
    rt->SetAnchoredPosition3D(parent ? parent->transform()->InverseTransformPoint(centre) : centre);
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero()) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
}

CanvasScaler* Canvas::Scaler() {
    // A scaler counts itself when it wakes, which one on an object out of the world has not.
    if (!gameObject()->activeInHierarchy()) return GetComponent<CanvasScaler>();
    CanvasScaler* s = scaler_.get();
    // The counter starts at 1 and scalerSeen_ at 0, so the first call does a lookup. A null result
    // is cached too, until some scaler wakes or is destroyed.
    if (scalerSeen_ != CanvasScaler::changes() || (s && s->IsDestroying())) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerSeen_ = CanvasScaler::changes();
        s = scaler_.get();
    }
    return s;
}

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildAll(); }

}  // namespace engine
