/*
 * Resolves the camera a view shows and puts one View item for it into the interface's draw list,
 * at the sorting order of the context being drawn.
 */
#include "engine/render/CameraView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraView::SetCamera(Camera* cam) {
    camera_ = cam;
    if (cam) cam->throughView = true;
}

Camera* CameraView::camera() const {
    // The lookup repeats on each call until a camera turns up. Describe goes through here too, so
    // describing a view can bind its camera.
    if (!camera_ && !cameraPath.empty())
        if (GameObject* g = GameObject::Find(cameraPath))
            if (auto* cam = g->GetComponent<Camera>()) {
                camera_ = cam;
                cam->throughView = true;
            }
    return camera_.get();
}

void CameraView::PopulateDrawItems(UIDrawContext& ctx) const {
    if (!ctx.out || ctx.alpha <= 0 || !camera()) return;
    UIDrawItem item;
    item.kind = UIDrawItem::Kind::View;
    item.sortingOrder = ctx.sortingOrder;
    item.graphic = this;
    ctx.out->push_back(std::move(item));
}

std::string CameraView::Describe() const {
    Camera* cam = camera();
    return cam ? "camera=" + cam->gameObject()->name() : (cameraPath.empty() ? "no camera" : "waits for " + cameraPath);
}

}  // namespace engine
