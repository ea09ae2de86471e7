/*
 * Fills the arena's prop slots once per enabling, when the start flag is seen, and refills a slot
 * after its box is taken. The slot number travels in the box's name: MakeBox writes it in front,
 * and RefreshPropState reads it back to find the position.
 */
#include "battle/props/RefreshProp.h"

#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

// Unlocked never returns an empty list, so there is something to draw; a kind listed twice is
// twice as likely.
int DrawKind() {
    auto kinds = PropKind::Unlocked();
    return kinds[size_t(engine::Random::Range(0, int(kinds.size())))];
}

}  // namespace

void RefreshProp::Update() {
    if (AccountData::startCreatObstacle && !startIs) {
        startIs = true;
        StartCreatProp();
    }
}

engine::GameObject* RefreshProp::MakeBox(int slot, int kind, Vector3 pos, float growTime) {
    if (kind < 0 || size_t(kind) >= allSkillProps.size() || !allSkillProps[size_t(kind)]) return nullptr;
    const engine::Template* t = allSkillProps[size_t(kind)];
    auto* box = engine::Instantiate(t, gameObject());
    if (!box) return nullptr;
    box->SetName(std::to_string(slot) + "_" + t->name());
    Vector3 scale = box->transform()->localScale();
    box->transform()->SetLocalPosition(pos);
    box->transform()->SetLocalScale(Vector3::zero());
    engine::Tweens::DOScale(box->transform(), scale, growTime);
    return box;
}

void RefreshProp::StartCreatProp() {
    for (size_t p = 0; p < postion.size(); ++p) {
        int slot = int(p);
        // A slot whose box could not be made is not recorded, so RefreshPropState will not refill
        // it.
        if (!MakeBox(slot, DrawKind(), postion[p], 1.0f)) continue;
        allProps[slot] = postion[p];
        allPropInitScale[slot] = Vector3::zero();
    }
}

void RefreshProp::RefreshPropState(const std::string& boxName) {
    std::string head = boxName.substr(0, boxName.find('_'));
    // A name such as "3_Box" gives slot 3. Only digits pass, and at most six of them, so stoi can
    // neither throw nor overflow.
    if (head.empty() || head.size() > 6 || head.find_first_not_of("0123456789") != std::string::npos) return;
    int slot = std::stoi(head);
    auto it = allProps.find(slot);
    if (it == allProps.end()) return;
    // The kind is drawn now, before the wait, so later unlocks don't affect this refill.
    StartCoroutine(SettingPropState(it->second, allPropInitScale[slot], DrawKind(), kRefillTime, slot));
}

engine::Routine RefreshProp::SettingPropState(Vector3 pos, Vector3, int skillIndex, float waitTime, int index) {
    co_await engine::WaitForSeconds(waitTime);
    if (skillIndex == -1) co_return;
    MakeBox(index, skillIndex, pos, 0.2f);
}
