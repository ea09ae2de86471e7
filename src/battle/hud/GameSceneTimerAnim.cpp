/*
 * Turns the remaining time into a number from 5 to 1 and shows it through two repeating one-second
 * steps. PictureStep sets the text and ends the countdown; PopStep animates the scale.
 */
#include "battle/hud/GameSceneTimerAnim.h"

#include <cmath>
#include <string>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

int GameSceneTimerAnim::IndexFor(float retainTime) {
    // 5.9 truncates to 5 and gives 0, 1.2 gives 4; 0.9 and 6.0 both give -1.
    int n = int(std::trunc(retainTime));
    return n >= 1 && n <= 5 ? 5 - n : -1;
}

namespace {
void Show(engine::Text* t, int index) {
    if (!t) return;
    t->SetText(index >= 0 ? std::to_string(5 - index) : "");
    t->transform()->SetLocalScale(index >= 0 ? engine::Vector3::one() : engine::Vector3::zero());
}
}  // namespace

void GameSceneTimerAnim::OnEnable() {
    curTimerIndex = IndexFor(GameData::Instance()->RetainTime);
    Show(curTimerImg.get(), curTimerIndex);
    // Clears earlier timers first, so that enabling again does not double the steps.
    CancelInvoke();
    InvokeRepeating("PictureStep", 1, 1, [this] { PictureStep(); });
    InvokeRepeating("PopStep", 0, 1, [this] { PopStep(); });
}

void GameSceneTimerAnim::PopStep() {
    int index = IndexFor(GameData::Instance()->RetainTime);
    if (!curTimerImg || !(index == 0 || index != curTimerIndex)) return;
    engine::Transform* t = curTimerImg->transform();
    t->SetLocalScale(engine::Vector3::one());
    // Grows for 0.3 s and shrinks to nothing for 0.6 s, so a pop is over before the next step a
    // second later.
    auto* seq = engine::Tweens::Sequence();
    seq->Append(engine::Tweens::DOScale(t, 1.2f, 0.3f));
    seq->Append(engine::Tweens::DOScale(t, 0.0f, 0.6f));
    seq->SetLink(this);
}

void GameSceneTimerAnim::PictureStep() {
    curTimerIndex = IndexFor(GameData::Instance()->RetainTime);
    if (curTimerIndex < 0) {
        CancelInvoke();
        gameObject()->SetActive(false);
        return;
    }
    Show(curTimerImg.get(), curTimerIndex);
}
