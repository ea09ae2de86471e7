/*
 * Adds up match time until unLockTime and turns the ratio into the image's fill. While enabled,
 * the component answers two hub delegates: one asks whether the time has run out, the other sets
 * it back to zero. Update does the drawing, so a reset shows on its next running frame.
 */
#include "battle/hud/CalKillCool.h"

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "base/DelegateMgr.h"

namespace {
using FrameWork::Hub;
}  // namespace

void CalKillCool::OnEnable() {
    currentTime = 0;
    if (coolingImage) coolingImage->SetFillAmount(dir ? 1 : 0);
    Hub()->getCreatKillEffResult.Add(this, &CalKillCool::GetKillResult);
    Hub()->resetKillCoolTime.Add(this, &CalKillCool::ResetCurrentTime);
    transform()->SetLocalScale(engine::Vector3::one());
    if (!tweener) {
        // Made once and kept, looping without end between full size and 0.8; the scale is set to
        // one beforehand so that the pulse starts from full size.
        tweener = engine::Tweens::DOScale(transform(), 0.8f, 0.35f)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        tweener.Pause();
    }
}

void CalKillCool::OnDisable() {
    Hub()->getCreatKillEffResult.Remove(this, &CalKillCool::GetKillResult);
    Hub()->resetKillCoolTime.Remove(this, &CalKillCool::ResetCurrentTime);
}

void CalKillCool::Update() {
    // Stops at the limit, and also keeps an unLockTime of 0 away from the division below. At 4 of
    // 10 s the fill is 0.6 when draining and 0.4 when filling.
    if (!(currentTime < unLockTime) || !GameData::Instance()->IsStart) return;
    currentTime += engine::Time::deltaTime();
    float r = currentTime / unLockTime;
    if (dir) {
        if (coolingImage) coolingImage->SetFillAmount(1 - r);
        return;
    }
    if (coolingImage) coolingImage->SetFillAmount(r);
    if (r >= 1) {
        if (!tweener.IsPlaying()) tweener.Play();
    } else if (tweener.IsPlaying()) {
        // Reached after a reset during the pulse: the ratio is below 1 again, so the pulse stops
        // and full size returns.
        tweener.Pause();
        transform()->SetLocalScale(engine::Vector3::one());
    }
}
