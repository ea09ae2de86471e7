#pragma once
// A row of star icons on the tutorial panel that floats over a car. Over the player's car one
// more icon shows at each level-up request; over an enemy car the first three show while that
// car is shown (it takes three stars to push it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class RectTransform; }

class MyGuidanceXinXinPar : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    void UpdateXinXinIcon();

    std::vector<engine::Ref<engine::GameObject>> allXinXinIcons;
    bool playerCarIs = true;
    int enemyCarIndex = 1;
    engine::Ref<engine::GameObject> uiCamera;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> enemyCar;
    engine::Ref<engine::RectTransform> supportView;

private:
    void FindCar();
    // Centres the icons shown, side by side.
    void Arrange();
    bool started_ = false;
};
