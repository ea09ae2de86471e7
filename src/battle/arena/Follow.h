#pragma once
// The match camera: waits at its scene place, flies in behind the player's car when the loading
// overlay closes (then the countdown starts), and from then on keeps a fixed offset from the car.
// A ram involving the player's car shakes it, at most once every 2 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class MyCameraShake;

class Follow : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void StartFollow(engine::GameObject* obj);
    void MyGameSceneMainCameraShakeAnim();
    void PlayMapCameraAnimation();

    float disX = 0, disY = 15, disZ = 13;
    engine::Vector3 mapStartPos, mapEndPos;
    std::vector<engine::Vector3> mapCameraAnimPos;
    float shakeCDTime = 2;
    engine::Ref<engine::GameObject> player;
    engine::Vector3 originPos;
    float originFOV = 60;
    bool cameraAnimIsOver = false;
    engine::Vector3 animInitPos;
    float timerCD = 0;
    engine::Ref<MyCameraShake> myCameraShake;

private:
    void Record();
    void EndFlyIn();
};
