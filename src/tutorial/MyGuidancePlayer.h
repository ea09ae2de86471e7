#pragma once
// The tutorial car's own controller: a speed that rises and falls in steps, a heading set
// straight from the joystick, pushes on the other cars whose strength depends on the lesson's
// stage and the car's level, a level from 0 to 6 that grows the car, and the missile shot.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class Rigidbody;
class Template;
}

class MyGuidancePlayer : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

    void ChangeRotate(const engine::Vector3& vec);
    void UpdateMyGuidancePlayerCarLevel();
    void SettingDaoDanModeState(bool modeState);
    void CreatKillEffect();
    void ResertMyGuidancePlayerData();
    void StartAddUpSpeed();
    void StartCutDownSpeed();
    void UnlockRotation();

    engine::Ref<engine::Rigidbody> rig;
    float posY = 0;
    bool startCutDownSpeed = false;
    bool startAddUpSpeed = false;
    int myGuidancePlayerCarLevel = 0;
    float playerCarCurSpeed = 0;
    int wallLayer = 9;  // a mask: layers 0 and 3, the islands' ground
    const engine::Template* daoDanPrefab = nullptr;
    engine::Ref<engine::GameObject> daoDanMode;
    engine::Ref<engine::GameObject> daoDanDirMode;
    std::shared_ptr<engine::Material> maxLevelMaterial;
    const engine::Template* hitEffect = nullptr;
    bool rcastIsHave = true;
    float playerMaxSpeed = 10;
    int myGuidancePlayerCarMaxLevel = 6;

private:
    void SettingCarRotationState();
    bool subscribed_ = false;
};
