#pragma once
// The water under the islands: it knocks enemy cars out and tells the lesson, destroys anything
// else that falls in, and brings the player's car back at the current stage's respawn point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MyGuidenceSceneDeadArea : public engine::Behaviour {
public:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Brings the player's car back at once, cancelling a pending respawn.
    void ResertMyGuidancePlayerPosition();

    std::vector<engine::Ref<engine::GameObject>> allBornPoints;
    engine::Ref<engine::GameObject> myGuidancePlayer;

private:
    void Fell(engine::GameObject* obj, engine::Vector3 at);
    void Respawn();
};
