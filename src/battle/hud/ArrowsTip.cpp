/*
 * Sets the arrow's facing once and starts its endless tween from the local position it has at that
 * moment.
 */
#include "battle/hud/ArrowsTip.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

void ArrowsTip::Start() {
    if (isLookCamera) {
        if (auto* cam = engine::Camera::main()) transform()->LookAt(cam->transform());
        engine::Vector3 e = transform()->eulerAngles();
        // Only x and z of the look are kept; y is fixed.
        transform()->SetEulerAngles({e.x, -180, e.z});
    }
    if (!isPlayerAnim) return;
    orginPos = transform()->localPosition();
    engine::Tween* t = curDirection == 0 ? engine::Tweens::DOLocalMoveY(transform(), orginPos.y + 0.5f, 1.5f)
                                         : engine::Tweens::DOLocalMoveX(transform(), orginPos.x + 0.5f, 1.5f);
    // Yoyo plays every second pass backwards, so there and back takes 3 s.
    t->SetLoops(-1, engine::LoopType::Yoyo);
}
