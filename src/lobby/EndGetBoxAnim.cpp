/*
 * Plays the won box's flight as one coroutine: pop up, pause, fly to the slot, then Arrive.
 * Activating the object starts it and Arrive deactivates it, so it can be played again.
 * AccountData::curGetBoxPos must name the slot before activation, since both the sprite and the
 * target come from it.
 */
#include "lobby/EndGetBoxAnim.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "base/DelegateMgr.h"
#include "lobby/HallBoxManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
void Scale(GameObject* g, float s) { g->transform()->SetLocalScale({s, s, 1}); }
}  // namespace

void EndGetBoxAnim::Awake() {
    // Remembered once, before any flight moves the icon; Arrive puts it back here.
    if (boxIcon) boxIconInitPos = boxIcon->gameObject()->transform()->localPosition();
}

void EndGetBoxAnim::OnEnable() {
    if (lightBg) lightBg->SetActive(true);
    size_t kind = size_t(HallBoxManager::StoredKind(AccountData::curGetBoxPos));
    // A negative kind turns into a huge size_t and fails the bound, leaving the previous sprite.
    if (boxIcon && kind < allBoxSprites.size()) boxIcon->sprite = allBoxSprites[kind];
    if (boxIcon) Scale(boxIcon->gameObject(), 0);
    StartCoroutine(Play());
}

engine::Routine EndGetBoxAnim::Play() {
    GameObject* icon = boxIcon ? boxIcon->gameObject() : nullptr;
    float t = 0;
    // Pop up to 1.2 over a second, settle to 1 over 0.3 s.
    while (icon && t < 1.3f) {
        t += engine::Time::deltaTime();
        // At t = 0.5 the scale is 0.6, at 1 it peaks at 1.2, and at 1.15 it is back to 1.1. The
        // inner min stops a long frame from shrinking it below 1.
        Scale(icon, t < 1 ? 1.2f * std::min(t, 1.0f) : 1.2f - 0.2f * std::min((t - 1) / 0.3f, 1.0f));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.3f);
    if (lightBg) lightBg->SetActive(false);
    int slot = std::clamp(AccountData::curGetBoxPos, 0, 3);
    GameObject* target = size_t(slot) < allBoxFlyTargetPoints.size() ? allBoxFlyTargetPoints[size_t(slot)].get() : nullptr;
    // Used when the list has no entry for the slot; the search is by scene path, so it depends on
    // those object names.
    if (!target) target = GameObject::Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_" + std::to_string(slot));
    engine::Log::Debug("宝箱所在位置2：", slot);
    if (icon && target) {
        Vector3 from = icon->transform()->position(), to = target->transform()->position();
        // Shrink to nothing while flying into the slot, over a second.
        for (t = 0; t < 1; ) {
            t += engine::Time::deltaTime();
            // Capped at 1, so the last step lands exactly on the slot at scale 0 even after a long
            // frame.
            float k = std::min(t, 1.0f);
            icon->transform()->SetPosition(from + (to - from) * k);
            Scale(icon, 1 - k);
            co_await engine::NextFrame();
        }
    }
    // Reached even when there is no icon or target, so the hall is still told about the box.
    Arrive();
}

void EndGetBoxAnim::Arrive() {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->showBoxIcon.Invoke(AccountData::curGetBoxPos, true);
    // Whoever shows the hall next draws the box in its slot.
    AccountData::playEndGetBoxAnim = false;
    if (boxIcon) boxIcon->gameObject()->transform()->SetLocalPosition(boxIconInitPos);
    gameObject()->SetActive(false);
}
