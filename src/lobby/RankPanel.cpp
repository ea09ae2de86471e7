/*
 * Plays the popup's opening and holds back its close button meanwhile. Each OnEnable resets the
 * timer, the 0.8 scale and the button, so reopening repeats the animation; Update then grows the
 * frame and unlocks the button after kPop seconds.
 */
#include "lobby/RankPanel.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/panels/UIMgr.h"
#include "framework/sound/SoundMgr.h"

namespace {
constexpr float kPop = 0.5f;
}

void RankPanel::Start() {
    if (closeBtn)
        closeBtn->onClick.AddListener(this, [] {
            UIMgr::Instance()->CloseUI("RankPanel");
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
}

void RankPanel::OnEnable() {
    // Language 0 takes the first picture, any other value the second.
    size_t lang = size_t(AccountData::language == 0 ? 0 : 1);
    if (curLanguageImage && lang < allLanguageSprites.size()) curLanguageImage->sprite = allLanguageSprites[lang];
    openTime_ = 0;
    if (engine::GameObject* bg = gameObject()->FindChild("BG")) bg->transform()->SetLocalScale({0.8f, 0.8f, 1});
    if (closeBtn) closeBtn->SetInteractable(false);
}

void RankPanel::Update() {
    if (openTime_ >= kPop) return;
    openTime_ += engine::Time::deltaTime();
    // Halfway, at 0.25 s, the scale is 0.9; the cap stops a long last frame from growing past 1.
    float s = 0.8f + 0.2f * std::min(openTime_ / kPop, 1.0f);
    if (engine::GameObject* bg = gameObject()->FindChild("BG")) bg->transform()->SetLocalScale({s, s, 1});
    if (openTime_ >= kPop && closeBtn) closeBtn->SetInteractable(true);
}
