#pragma once
// The guidance level's car: the match car body with a controller of its own. It grows by grades
// (stars and passed enemies) instead of quality, rams with fixed forces, stands still while a
// pausing bubble is open, and the missile it fires brings a new box while the level is unfinished.
#include "battle/cars/Actor.h"

class PlayerGG : public Actor {
public:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnContactEnd(const CarContact& c) override;
    // Stars are triggers, so that they never stop a pushed car.
    void OnTriggerEnter(engine::Collider& other) override;

    void PlayerUpGrade(const std::string& content, bool isPause);
    void SetPlayerGrade(int value);
    void HidePlayerDaodanSkill();
    void CreatMyKillEffect(int index);

    // The template of one icon of the star group.
    static constexpr const char* kStarIconPath = "Prefabs/UIPrefabs/Guidence/StarIcon";

    int grade = 0;
    float PlayerCarForce = 1;
    float tickCount = -1;
    float killTime = 7;
    engine::Ref<engine::Transform> StartGroup;
    engine::Vector3 propInitPos;
    engine::Ref<engine::GameObject> normalUI;
    static inline bool upLevelIs = false;
    bool isTipEatCub = true;

private:
    void EatStar(engine::GameObject* star);
    void AddStarIcon(bool grow);
    void LayOutStarIcons();
    bool subscribed_ = false;
};
