/*
 * One component plays two roles, chosen by whether bridge is set: without it the object starts its
 * own endless tween once, with it the object copies the plank's place each frame.
 */
#include "battle/arena/Map2_BridgeAnim.h"

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void Map2_BridgeAnim::Update() {
    if (!bridge) {
        if (startPlay || !GameData::Instance()->IsStart) return;
        startPlay = true;
        auto* t = transform();
        auto run = [&](engine::Tween* tw) { tw->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(this); };
        // Each pass takes 3 s, so a full round trip takes 6 s.
        if (dirX) run(engine::Tweens::DOLocalMoveX(t, targetPos, 3));
        if (dirY) run(engine::Tweens::DOLocalMoveY(t, targetPos, 3));
        if (dirZ) run(engine::Tweens::DOLocalMoveZ(t, targetPos, 3));
        return;
    }
    engine::Vector3 b = bridge->transform()->localPosition();
    engine::Vector3 own = transform()->localPosition();
    // Keeps its own height and takes only x and z. These are local coordinates, so both objects
    // line up only under matching parents.
    transform()->SetLocalPosition({b.x, own.y, b.z});
}
