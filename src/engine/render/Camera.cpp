/*
 * Maps points between world, viewport and screen space for a camera, and ties canvases to the
 * camera that shows them. A world point goes through the cached view matrix and the projection
 * into viewport coordinates, which pixelRect scales to pixels. The way back rebuilds the
 * view-space point at a given depth and moves it out with the camera's position and rotation.
 * Canvas links sit in one static list that AttachCanvas changes and AttachedCanvases reads.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/SceneRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
struct CanvasLink {
    Ref<Canvas> canvas;
    Ref<Camera> camera;
};
std::vector<CanvasLink>& Links() {
    static std::vector<CanvasLink> links;
    return links;
}
}  // namespace

void Camera::OnEnable() { SceneRegistry<Camera>::Add(this); }

Camera* Camera::main() {
    return SceneRegistry<Camera>::FirstLive([](Camera* c) { return c->gameObject()->CompareTag("MainCamera"); });
}

// Sorted by ascending depth; the stable sort keeps cameras of equal depth in the registry's order.
std::vector<Camera*> Camera::allCameras() {
    auto all = SceneRegistry<Camera>::Live();
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

// Edges are clamped to the screen one by one, so a rect from 0.5 to 1.5 on an 800 pixel wide
// screen covers 400 to 800. The max keeps width and height from going negative.
Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    uint64_t stamp = t->chainStamp();
    // The matrix is rebuilt only when the transform or its stamp differs from the cached pair, so
    // the stamp must change with every move that affects the world pose. Scale is left out, so
    // scaling the object does not stretch the view.
    if (t != viewOf_ || stamp != viewStamp_) {
        view_ = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
        viewOf_ = t;
        viewStamp_ = stamp;
    }
    return view_;
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near: near 5 with far 2 gives far 5.001, so the depth
    // range never collapses.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1);
    // A point in the camera's own plane has w near 0 under perspective; the floor avoids dividing
    // by zero. The returned z is the view depth, not the clip depth, which is what
    // ViewportToWorldPoint expects back.
    float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // A point at view depth z: undo the projection on the plane at that depth.
    float z = vp.z;
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Vector3 view;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        view = {nx * w, ny * h, z};
    } else {
        // Half the view height at depth 1. With a 90 degree field of view, aspect 2 and viewport
        // (1, 0.5) at depth 10, ty is 1 and the view point is (20, 0, 10).
        float ty = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        view = {nx * ty * aspect() * z, ny * ty * z, z};
    }
    Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (s.x - r.x) / r.width : 0, vy = r.height > 0 ? (s.y - r.y) / r.height : 0;
    return ViewportToWorldPoint({vx, vy, s.z});
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    Vector3 nearP = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(nearP, transform()->forward());
    return Ray(nearP, nearP - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (s.x - r.x) / r.width : 0, vy = r.height > 0 ? (s.y - r.y) / r.height : 0;
    return ViewportPointToRay({vx, vy});
}

void Camera::AttachCanvas(Canvas* canvas) {
    if (!canvas) return;
    auto& links = Links();
    // Drops links to dead canvases along with any earlier link of this one, so a canvas belongs to
    // one camera at a time.
    links.erase(std::remove_if(links.begin(), links.end(),
                               [canvas](const CanvasLink& l) { return !l.canvas || l.canvas.get() == canvas; }),
                links.end());
    links.push_back({Ref<Canvas>(canvas), Ref<Camera>(this)});
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> self(this);
    // The canvas lays out in screen pixels; the camera maps that onto its viewport.
    canvas->camera.worldToScreen = [self](Vector3 p) -> Vector2 {
        if (!self) return {p.x, p.y};
        Rect r = self->pixelRect();
        float sw = float(Screen::width()), sh = float(Screen::height());
        return {r.x + p.x / sw * r.width, r.y + p.y / sh * r.height};
    };
    // Inverse of worldToScreen: with a viewport from 400 to 800 on an 800 pixel wide screen, x 600
    // becomes canvas x 400. An empty viewport gives no ray; once the camera is gone, points pass
    // through unchanged.
    canvas->camera.screenPointToRay = [self](Vector2 s, Vector3& origin, Vector3& dir) -> bool {
        Vector2 p = s;
        if (self) {
            Rect r = self->pixelRect();
            if (r.width <= 0 || r.height <= 0) return false;
            p = {(s.x - r.x) / r.width * float(Screen::width()), (s.y - r.y) / r.height * float(Screen::height())};
        }
        origin = {p.x, p.y, -1.0f};
        dir = {0, 0, 1};
        return true;
    };
}

std::vector<Canvas*> Camera::AttachedCanvases() const {
    std::vector<Canvas*> out;
    for (auto& l : Links())
        if (l.canvas && l.camera.get() == this && l.canvas->isActiveAndEnabled() &&
            l.canvas->renderMode == RenderMode::ScreenSpaceCamera)
            out.push_back(l.canvas.get());
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::string Camera::Describe() const {
    std::ostringstream s;
    s << (orthographic ? "ortho size=" : "fov=") << (orthographic ? orthographicSize : fieldOfView) << " depth=" << depth;
    return s.str();
}

}  // namespace engine
