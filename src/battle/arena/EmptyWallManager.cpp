/*
 * Sorts what touches the wall by tag: a pixel block is recycled and must return before the
 * knock-out, which destroys its object.
 */
#include "battle/arena/EmptyWallManager.h"

#include "battle/arena/KnockOut.h"
#include "engine/core/Transform.h"
#include "framework/flow/PoolMgr.h"

void EmptyWallManager::OnContactBegin(const CarContact& c) {
    if (!c.other) return;
    if (c.other->CompareTag("Pixel")) {
        FrameWork::PoolMgr::Instance()->ReuseGameObject(c.other);
        return;
    }
    KnockOut::Hit(*c.other, false, c.other->transform()->position());
}
