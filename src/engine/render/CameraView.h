#pragma once
// A place in the interface's draw order where a camera draws its world, as a picture of a 3D
// model set into a screen. What the interface draws before it (its earlier siblings, the
// canvases below) lies under the camera's picture; what it draws after (later siblings, panels
// and overlays above) covers it. A camera marked `throughView` draws only at its views, only
// while a view is shown, and never in the cameras' own pass.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

class CameraView : public Graphic {
public:
    CameraView() { raycastTarget = false; }

    // Binds the camera and marks it as drawn through views.
    void SetCamera(Camera* cam);
    // Or the absolute path of a camera made later (a model area built on first use): found
    // when the view is next drawn.
    std::string cameraPath;
    Camera* camera() const;

    void PopulateDrawItems(UIDrawContext& ctx) const override;
    std::string Describe() const override;

private:
    mutable Ref<Camera> camera_;
};

}  // namespace engine
