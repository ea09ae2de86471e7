/*
 * Hides the listed blocks on enable, then polls a shared account flag each frame and, once it is
 * set, shows them with a growth tween.
 */
#include "battle/arena/SaeneObstacleManager.h"

#include "data/profile/AccountData.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void SaeneObstacleManager::OnEnable() {
    for (auto& block : racetrackAllObstacles)
        if (block) block->SetActive(false);
    startIs = false;
}

void SaeneObstacleManager::Update() {
    if (!AccountData::startCreatObstacle || startIs) return;
    // Latched so that the growth starts once per enable.
    startIs = true;
    for (auto& block : racetrackAllObstacles) {
        engine::GameObject* g = block.get();
        if (!g) continue;
        engine::Transform* t = g->transform();
        engine::Vector3 scale = t->localScale();
        t->SetLocalScale(engine::Vector3::zero());
        g->SetActive(true);
        engine::Tweens::DOScale(t, scale, 1);
    }
}
