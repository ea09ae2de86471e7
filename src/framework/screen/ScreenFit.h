#pragma once
// Fitting the camera and the interface to the actual screen, once, when each object starts.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// Widens an orthographic camera's view on screens taller than the 750×1334 reference. The
// camera's size is reached through the two functions, bound where the camera is built.
class CameraAdjust : public engine::MonoBehaviour {
public:
    std::function<float()> getOrthographicSize;
    std::function<void(float)> setOrthographicSize;

    // The height the reference width stands for on a w×h screen: 1334 unless the screen is
    // taller than the reference, then 750 / w × h rounded half to even.
    static float DesignHeight(int w, int h);
    // What the orthographic size is multiplied by.
    static float SizeFactor(int w, int h) { return DesignHeight(w, h) / 1334.0f; }

    void Start() override;
};

// Anchors its rectangle to the screen's safe area.
class MatchSaveArea : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;

    void ResetAnchor();
    void Start() override;
};

namespace FrameWork {

// Sets its canvas scaler's width-or-height match from the shared screen-match value.
class MatchScreen : public engine::MonoBehaviour {
public:
    void Start() override;
};

}  // namespace FrameWork
