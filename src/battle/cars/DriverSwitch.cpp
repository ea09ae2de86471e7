/*
 * Turns a car's driver on or off by enabling its components, choosing the path by whether the car
 * has a Player or an Enemy.
 */
#include "battle/cars/DriverSwitch.h"

#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

void DriverSwitch::SetTrees(engine::GameObject* car, bool on) {
    if (!car) return;
    for (auto* tree : car->GetComponents<engine::bt::BehaviorTree>()) {
        tree->SetEnabled(on);
        if (on) tree->Restart();
    }
    // Enemy::SetNavigation also clears the path and hands the heading back, which disabling the
    // agent directly would not.
    if (auto* enemy = car->GetComponent<Enemy>()) enemy->SetNavigation(on);
    else if (auto* nav = car->GetComponent<engine::NavMeshAgent>()) nav->SetEnabled(on);
}

void DriverSwitch::SetDriver(engine::GameObject* car, bool on) {
    if (!car) return;
    if (auto* player = car->GetComponent<Player>()) {
        player->SetEnabled(on);
        return;
    }
    if (auto* enemy = car->GetComponent<Enemy>()) enemy->SetEnabled(on);
    SetTrees(car, on);
}
