#pragma once
// Keeps the panels and every interface canvas below them (the hall's own canvas, made again at
// each visit) drawn through the interface camera, so that the model cameras, which draw after
// it, put the garage's 3D models over the panels. Canvases above the panels (toasts, the loading
// overlay, notices) stay on top of everything.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class InterfaceCameraBinder : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Canvas> panels;  // "Dialog/DialogRoot"
    void Bind();

protected:
    void LateUpdate() override { Bind(); }
};
