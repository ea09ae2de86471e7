#pragma once
// A released prop's effect object (a mine lying in wait, a missile or ice bomb in flight, a dash on
// its car, an oil slick or a smoke cloud on the ground: its kind's row says what it does), or the
// pick-up glow flying to its car.
// Pooled effects start clean on every use: their lists, timers and pending calls are reset.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class Template;
}  // namespace engine
class Actor;

class SkillEffectManager : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Starts a dash (index 3 only).
    void PlaySkillAnim(int index);
    // The end of a dash.
    void HideSelf();
    // Gives a dash's extra speed back at once (a new dash replaces a running one).
    void TakeBackDash();
    // Back to the pool (an effect that rides on its car, as the dash, is destroyed).
    void Finish();
    // A frame of flight straight ahead at moveSpeed, ending after flyTime.
    void FlyStep(float dt);
    // A frame of lying on the ground, ending after lifeTime (counted only while shown).
    void LieStep(float dt);
    // Sets off the explosion at a point, under an object.
    void Explode(engine::Vector3 at, engine::GameObject* under);

    // The car behind a collider (its body's object), when that is a car.
    static Actor* CarOf(engine::Collider& c);
    static Actor* CarOf(engine::GameObject* g);
    // An active shield ("myHuDun") sits on the car.
    static bool IsShielded(const Actor& car);
    // Puts an ice bomb's freeze on a car: owner's bonus for a computer car, the plain 3 s for the player.
    static void Freeze(Actor& car, Actor* owner);

    int curSkillEffIndex = -1;
    const engine::Template* explosionEff = nullptr;
    const engine::Template* bingDanImpactEff = nullptr;
    engine::Ref<engine::GameObject> parent;
    float moveSpeed = 12;
    float flyTime = 10;
    float showTime = 0.5f;
    engine::Ref<Actor> actor;
    float timer = 0;
    // How long a slick or a cloud lies on the ground.
    float lifeTime = 8;
    // The cars a slick slowed, each with the speed it took; the cars a cloud slowed.
    std::vector<std::pair<engine::Ref<Actor>, float>> actors;

    // Every effect in play.
    static const std::vector<SkillEffectManager*>& Live();

private:
    bool dashGiven_ = false;
    bool finished_ = false;
};
