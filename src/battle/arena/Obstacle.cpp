/*
 * A block stands fixed until a car or another block hits it, then becomes a free body. Each car
 * hit pushes it, and the first one also starts its removal timer. While enabled it is listed in
 * ObstacleList, which other code reads.
 */
#include "battle/arena/Obstacle.h"

#include <algorithm>

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/tables/Table_impact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/sound/SoundMgr.h"

void Obstacle::Awake() {
    if (auto* b = GetComponent<engine::Rigidbody>()) b->SetIsKinematic(true);
}

void Obstacle::OnEnable() {
    // Listed while it shows: a block hidden until the fly-in ends is nothing to drive to.
    auto& list = GameData::Instance()->ObstacleList;
    if (std::none_of(list.begin(), list.end(), [this](auto& r) { return r.get() == this; })) list.emplace_back(this);
}

void Obstacle::OnDisable() {
    auto& list = GameData::Instance()->ObstacleList;
    // Also drops handles whose object is already gone.
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return !r || r.get() == this; }), list.end());
}

void Obstacle::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    bool car = c.gameObject->CompareTag("Car");
    if (!car && !c.gameObject->CompareTag("Obstacle")) return;
    auto* body = GetComponent<engine::Rigidbody>();
    // Must come before the push, as forces do not move a kinematic body.
    if (body) body->SetIsKinematic(false);
    Actor* a = car ? c.gameObject->GetComponent<Actor>() : nullptr;
    // A hit by another block only frees this one: no push, sound or removal.
    if (!a) return;
    const auto* row = Table_impact::data().Find(a->carStarLevel);
    // Strength follows the car's star level; a level without a table row pushes with 5.
    float push = row ? float(row->impact) : 5;
    if (body) body->AddForceAtPosition(a->transform()->forward() * push, transform()->position());
    if (Actor::IsPlayerCarObject(c.gameObject)) {
        // Counts once per block, and not at all if a computer car touched it first.
        if (!touched_) {
            AccountData::ChangeTask(3, false);
            AccountData::ChangeAchieve(3, false);
        }
        SoundMgr::Instance()->PlaySoundEffect("Obstacle");
    }
    // Comes after the player's check, which needs the old value of touched_. Later hits do not
    // extend the timer.
    if (!touched_) {
        touched_ = true;
        engine::Object::Destroy(gameObject(), destroyTime);
    }
}
