#pragma once
// The overlay every car carries in a match: its name tag and star row, kept over the car on
// the display's overlay layer, and an arrow at the screen's edge pointing to it while it is off screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class RefreshXingXingUI;
namespace engine { class Camera; class RectTransform; }

class SupprotView : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::string img;      // the arrow's sprite
    std::string nameTxt;  // the car's display name
    engine::Ref<engine::GameObject> carName, arrow, xingxingPar;
    engine::Ref<engine::RectTransform> supportView;
    engine::Ref<RefreshXingXingUI> refreshXingXingUIInstance;
    float leftTopX = 375, leftTopY = 667;
    float upTopZ = 0;  // the player's last z at or beyond the upper bound
    engine::Ref<engine::GameObject> player;

    // Builds the name tag and star row at once (the car's growth needs the row from its start).
    void Setup();
    // A world point as a local point of layer, seen by the main camera; false without a camera
    // or when the point does not land in the layer's plane.
    static bool ToLayerPoint(engine::RectTransform* layer, engine::Vector3 world, engine::Vector2& out);
    static bool ToLayerPoint(const engine::Camera* cam, engine::RectTransform* layer, engine::Vector3 world, engine::Vector2& out);

private:
    bool setUp_ = false;
};
