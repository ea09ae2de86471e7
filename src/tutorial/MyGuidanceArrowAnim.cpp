/*
 * Each enabling makes sure one endless tween of the arrow's local y is playing and schedules the
 * object's own deactivation; disabling cancels that schedule. The tween is created once and kept
 * for later showings.
 */
#include "tutorial/MyGuidanceArrowAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void MyGuidanceArrowAnim::OnEnable() {
    if (!arrowIcon) return;
    if (!arrowIconAnim) {
        engine::Ref<engine::GameObject> icon = arrowIcon;
        float back = initPosY;
        arrowIconAnim = engine::Tweens::DOLocalMoveY(arrowIcon->transform(), targetPosY, 1)
                            ->SetEase(engine::Ease::Linear)
                            ->SetLoops(-1, engine::LoopType::Yoyo)
                            ->SetAutoKill(false)
                            ->SetLink(arrowIcon.get())
                            ->OnPause([icon, back] {
                                // A pause can catch the arrow at any height, so y goes back to
                                // initPosY while x and z stay.
                                if (!icon) return;
                                engine::Vector3 p = icon->transform()->localPosition();
                                icon->transform()->SetLocalPosition({p.x, back, p.z});
                            });
    }
    if (!arrowIconAnim.IsPlaying()) arrowIconAnim.Play();
    Invoke("HideSelf", 2, [this] { gameObject()->SetActive(false); });
}

// A showing ended early would otherwise leave its timer to cut the next one short.
void MyGuidanceArrowAnim::OnDisable() { CancelInvoke("HideSelf"); }
