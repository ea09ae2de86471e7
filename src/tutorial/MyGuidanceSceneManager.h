#pragma once
// The tutorial scene's director: it opens the lesson's panel and plays the three islands' moves
// (the first island's danger, sinking and return, the second and third islands rising with their
// cars) and shows the missile pickup when the lesson asks for it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class MyGuidanceSceneManager : public engine::Behaviour {
public:
    void Start() override;

    void Racetrack0MaskAnim();
    void Racetrack0DownAnim();
    void SettingRacetrack0State(bool state);
    void Racetrack1UpAnim();
    void Racetrack2UpAnim();
    void ShowDaoDanProp();

    engine::Ref<engine::GameObject> racetrack0, racetrack1, racetrack2;
    engine::Ref<engine::GameObject> racetrack0_Mask;
    engine::Ref<engine::GameObject> enemyCar_0, enemyCar_1, enemyCar_2;
    engine::Ref<engine::GameObject> myGuidanceProp;
    engine::Vector3 racetrack0InitPos;
    engine::Ref<engine::GameObject> myGuidancePlayer;

private:
    void ResertRacetrack0();
    // The box colliders under an island's "Objs" off with kinematic bodies, or back on.
    static void SetObjsSolid(engine::GameObject* island, bool on);
    static void GrowIn(engine::GameObject* car, bool releaseRotation, std::function<void()> then);
};
