#pragma once
// The water under the guidance level. An enemy falling in passes its step (the last one ends the
// level); the player's car falling in restarts the current step two seconds later.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine { class GameObject; }

class GuidenceDeadArea : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override;

    void ResetAttackEnemy();
    void ResetLeaveDanger();
    void ResetEatFood();
    void ResetUseSkill();
    void GuidencePass();

    float time = 2;

private:
    void Splash(engine::GameObject* obj, engine::Vector3 at, bool scaled);
    void EnemyFell(engine::GameObject* car);
    void PlayerFell(engine::GameObject* car);
    bool ending_ = false;
};
