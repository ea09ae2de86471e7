#pragma once
// A guide arrow on the tutorial panel over the object this sits on, made a second after the
// object first shows. It hides with the object and does not come back.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class RectTransform; }

class UpdateArrowPostion : public engine::Behaviour {
public:
    static constexpr const char* kArrowTemplate = "Prefabs/MyGuidanceSceneUIPrefabs/MyGuidanceArrow";

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> cameraUI;
    engine::Ref<engine::RectTransform> myGuidancePanel;
    engine::Ref<engine::GameObject> arrowIcon;

private:
    void CreatArrow();
    bool hidden_ = false;
};
