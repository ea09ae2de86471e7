#pragma once
// The car body shared by the player's car and the computer cars: joins the match's car list when
// created, drives forward along its heading, turns toward a wanted heading, pushes and is pushed
// in a ram, remembers who hit it last, grows in steps with quality and leaves the list when it is
// destroyed. It also gives the arena the probe points around it for the edge tests.
#include <memory>
#include <string>
#include <vector>

#include "battle/cars/CarContact.h"
#include "battle/cars/CarControl.h"
#include "battle/cars/CarData.h"
#include "battle/cars/Entity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Material;
class Template;
class Transform;
}  // namespace engine

class Actor;

// What the car body asks of the props, which sit above it: props/CarProps installs these; empty
// hooks leave a car without props.
struct HeldPropHooks {
    void (*playerFire)(Actor& car, int tempKillIndex) = nullptr;    // the player's car fires what it holds
    void (*computerStep)(Actor& car) = nullptr;                     // a computer car's moments to release
    void (*playerStep)(Actor& car) = nullptr;                       // ground under the player's drop point
    void (*pickUpGlow)(Actor& car, engine::Vector3 pos) = nullptr;  // a taken box's glow flying in
};

class Actor : public Entity {
public:
    Actor();

    // The creation step (the car's object was created).
    void Awake() override;
    void Start() override;
    // A computer car's own prop checks, then a missile hit's pause and an ice bomb's freeze (the
    // player's car has its own step).
    void Update() override;
    // The destruction step.
    void OnDestroy() override;
    // Contact steps, with the other object and the contact points.
    virtual void OnContactBegin(const CarContact& c);
    virtual void OnContactEnd(const CarContact& c);
    void OnCollisionEnter(const engine::Collision& c) override { OnContactBegin(CarContact::From(c)); }
    void OnCollisionExit(const engine::Collision& c) override { OnContactEnd(CarContact::From(c)); }

    void InitData();
    // The drive step of a player-driven car, once a frame: forward at full speed factor unless a
    // ram paused it (tickCount at or above 0, counted down here), the props' ground test for a
    // prop that is dropped behind, and the speed steps of 3 a second that the joystick asks for.
    void PlayerDriveStep(float& tickCount);
    void StartAddUpSpeed();
    void StartCutDownSpeed();
    // The joystick's drag direction of this frame: kept in the control record and taken as the
    // heading at once, as a finger turns the car.
    void Steer(const engine::Vector3& vec);
    // A direction becomes the car's heading (a still handle keeps it).
    void ChangeRotate(const engine::Vector3& vec);
    void UpdateRotate();
    void UpdatePosition(float speedPercent);
    bool IsCanMove() const { return !bingDanIs; }

    // What the body asks of the props (props/CarProps installs it).
    static inline HeldPropHooks heldProps;
    void UpdateDaoDanHitTime() { daoDanHitTime = false; }
    bool CheckInPoint(const engine::Bounds& bounds) const;
    const std::vector<engine::Vector3>& GetCheckEdgePoints(engine::Vector3 offset);
    const std::vector<engine::Vector3>& GetEdgePoints(engine::Vector3 offset);
    void UpdateMapIndex();
    engine::Routine RemoveCarLastHit(float waitTime, float lastPosY);
    bool BeHitEffect(const CarContact& other);
    void ChangeQuality(float quality, bool isPlayer);
    void UpdateCarScale(bool isPlayer);

    // The three tests of "is this the player's car".
    bool IsPlayerCarByName() const;
    bool IsPlayerByDisplayName() const;
    static bool IsPlayerCarObject(const engine::GameObject* obj);
    static std::string PlayerCarName();
    // The car's collider bounds in world space.
    engine::Bounds ColliderBounds() const;

    engine::GameObject* rig = nullptr;  // the object that carries the body (the car itself)
    std::unique_ptr<CarData> data;
    const engine::Template* hitEffect = nullptr;
    int curKillIndex = -1;
    bool killIsCreat = false;
    std::vector<const engine::Template*> allKillEffect;
    std::vector<engine::Ref<engine::GameObject>> skillModeShow;
    std::vector<engine::Ref<engine::GameObject>> skillShowIcon;
    engine::Vector3 boxSize{1.6f, 1.0f, 2.5f};
    engine::Vector3 boxCenter{0, 0.5f, 0};
    bool InHitTime = false;
    bool daoDanHitTime = false;
    bool bingDanIs = false;
    const engine::Template* effectGuangQuan = nullptr;
    std::vector<std::shared_ptr<engine::Material>> allCarMaterials;
    int carIndex = 0;
    int carStarLevel = 0;
    bool killIsProp = false;
    std::shared_ptr<engine::Material> maxLevelMaterial;
    float chechEdgeSize = 1;
    engine::Ref<engine::GameObject> battlePanel;
    engine::Ref<engine::Camera> uiCamera;
    std::vector<engine::Vector3> checkPos;
    int mapIndex = 0;
    bool rcastIsHave = true;
    std::string tagName;
    int wallLayer = 0;
    float checkHitAngle = 0;
    float posY = 0;
    engine::RoutineHandle coroutine;
    engine::Ref<engine::Transform> hitInfoPoint_1, hitInfoPoint_0, hitInfoPointDL;
    bool canRelease = false;
    bool flying = false;
    float playerCarCurSpeed = 0;
    float mRotation = 0;
    bool daodanIsAttack = false;
    // The clamped push of the last ram this car took.
    float lastRamForce = 0;
    // What the joystick or the computer driver asks of the car.
    CarControl control;
};
