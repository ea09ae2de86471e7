#pragma once
// A view into the world. Cameras draw in ascending depth, each into its viewport rectangle
// (normalised to the screen), clearing first as its clear flags say, then every renderer whose
// layer is in its culling mask; interface canvases bound to it draw right after it.
//
// Screen points are pixels, origin lower left, y up (engine::Screen's size); a point's z is its
// distance in front of the camera along the view direction.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Ray.h"

namespace engine {

class Canvas;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees
    float orthographicSize = 5;   // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};        // viewport, normalised
    float depth = 0;
    int cullingMask = ~0;         // bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Hex(0x8FD3FF);
    // Drawn only where a CameraView puts it in the interface's order (a model set into a screen),
    // not in the cameras' pass.
    bool throughView = false;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras of the current world in drawing order (depth, then enable order).
    static std::vector<Camera*> allCameras();

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // Makes a canvas render in screen-space-camera mode with this camera: it then draws right
    // after this camera's world, in this camera's viewport, and its pointer hits map through it.
    void AttachCanvas(Canvas* canvas);
    // Canvases attached to this camera, enabled ones only, by sorting order.
    std::vector<Canvas*> AttachedCanvases() const;

    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }
    std::string Describe() const override;

private:
    // The view matrix, kept until the transform's chain stamp moves (overlays ask per car per frame).
    mutable Matrix4x4 view_;
    mutable const Transform* viewOf_ = nullptr;
    mutable uint64_t viewStamp_ = 0;
};

}  // namespace engine
