#pragma once
// The root of an interface tree. A root canvas covers the screen: its rect is the screen size
// divided by the scale factor, so children lay out in reference units, and its world space is
// screen pixels (origin lower left).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler;
class RectTransform;

// A camera as the interface needs it; the renderer glue fills it from a real camera.
struct CanvasCamera {
    // Canvas world space to screen pixels.
    std::function<Vector2(Vector3)> worldToScreen;
    // A ray through a screen point, in canvas world space; false when there is none.
    std::function<bool(Vector2, Vector3& origin, Vector3& direction)> screenPointToRay;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    // A nested canvas draws with its own sortingOrder only when this is set.
    bool overrideSorting = false;
    // The camera of a ScreenSpaceCamera canvas; without one it behaves as an overlay.
    CanvasCamera camera;
    float planeDistance = 100;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The sorting order this canvas draws with (its own, or the one it inherits).
    int EffectiveSortingOrder();
    float scaleFactor() const { return scaleFactor_; }
    // Null for an overlay canvas (screen pixels are world space).
    const CanvasCamera* worldCamera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Refreshes the root rect from the screen and the scaler; the layout pass calls it.
    void UpdateRootRect();

    // Every enabled canvas of the current world, in enable order.
    static std::vector<Canvas*> All();
    // Lays out every canvas again (after changing layout fields that have no setters).
    static void ForceUpdateCanvases();

private:
    CanvasScaler* Scaler();

    float scaleFactor_ = 1;
    int seenScreen_ = -1;
    // The scaler on this object, found again when scalers were added or removed anywhere (the
    // layout pass asks every frame).
    Ref<CanvasScaler> scaler_;
    uint64_t scalerSeen_ = 0;
};

// Scales a root canvas with the screen: the canvas size is the screen size over the factor.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{750, 1334};
    // 0 matches the width, 1 the height, between them a log-space blend.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize

    float ComputeScale(float screenWidth, float screenHeight) const;

    // A scaler added to or removed from any object.
    void Awake() override { ++changes_; }
    void OnDestroy() override { ++changes_; }
    static uint64_t changes() { return changes_; }

private:
    inline static uint64_t changes_ = 1;
    // The last answer and what it was worked out from: the layout pass asks every frame.
    struct Asked {
        Vector2 reference;
        float match, width, height, scale;
    };
    mutable Asked asked_{};
    mutable bool askedValid_ = false;
};

// Applies a raycast pass to a canvas tree; a canvas without one is never hit.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
