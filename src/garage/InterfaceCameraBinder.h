#pragma once
// Keeps the panels and every interface canvas below them (the hall's own canvas, made again at
// each visit) drawn through the interface camera "Dialog/UICamera". The screens' 3D models draw
// at their model views among these canvases' widgets, so what opens above a screen covers its
// model. Canvases above the panels (toasts, the loading overlay, notices) stay overlays.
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
