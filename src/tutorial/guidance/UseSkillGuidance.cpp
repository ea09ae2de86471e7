/*
 * Keeps the player supplied with one missile box at a time. StateStart raises the third island,
 * OnRisen places the enemy and arms the timer, and StateUpdate calls CreateBox once the wait is
 * over. Each shot comes back through the reCreateSkill event to ResetSkill, which arms the timer
 * again.
 */
#include "tutorial/guidance/UseSkillGuidance.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/PlayerGG.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
}  // namespace

UseSkillGuidance::UseSkillGuidance() : IGuidanceStep(GuidenceDefine::UseSkill) {
    passString = AccountData::GetUIWordWithTag("skillGuide1");
    dialogArray = {AccountData::GetUIWordWithTag("skillGuide2"), AccountData::GetUIWordWithTag("skillGuide3"),
                   AccountData::GetUIWordWithTag("skillGuide4")};
}

void UseSkillGuidance::StateStart() {
    // StateEnd removes this again, so shots fired after the step do not bring boxes.
    Hub()->reCreateSkill.Add(this, &UseSkillGuidance::ResetSkill);
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    if (GameObject* born = GameObject::Find("BornPos_2")) BornPos = born->transform()->position();
    m->ResetPlayerPos(BornPos);
    if (PlayerGG* p = m->Player()) p->HidePlayerDaodanSkill();
    // A missile still held from before would make the player use up the first box for nothing.
    AccountData::killIsProp = false;
    if (GameObject* island = m->Racetrack2.get()) {
        island->SetActive(true);
        island->transform()->SetPosition({0, -15, 36});
        engine::Tweens::DOLocalMoveY(island->transform(), 0, 1)->OnComplete([this] { OnRisen(); });
    }
    m->ShowPassText(passString);
}

void UseSkillGuidance::OnRisen() {
    // Already beyond createTime, 5 against 3, so the first box comes with the next update and not
    // after a wait.
    createTimer = 5;
    isCreate = true;
    auto* m = GuidenceManager::Instance();
    GameObject* enemy = m ? m->EnemyGO_3.get() : nullptr;
    if (!enemy) return;
    GuidenceManager::PlaceCar(enemy, {0, 0, 30});
    enemy->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    enemy->SetActive(true);
}

void UseSkillGuidance::StateUpdate() {
    if (!isCreate) return;
    createTimer += engine::Time::deltaTime();
    if (createTimer <= createTime) return;
    createTimer = 0;
    // One box per arming: the timer rests until a shot arms it again.
    isCreate = false;
    CreateBox();
}

void UseSkillGuidance::CreateBox() {
    auto* m = GuidenceManager::Instance();
    if (!m || !m->SkillPrefab) return;
    // Removes a box not yet picked up, so two never stand there together.
    if (SkillGo) engine::Object::Destroy(SkillGo.get());
    GameObject* box = engine::Instantiate(m->SkillPrefab, nullptr);
    if (!box) return;
    SkillGo = box;
    // SkillPos lies 1.5 above the spot used: (0, 1.5, 5) puts the box at (0, 0, 5).
    box->transform()->SetPosition(SkillPos - Vector3(0, 1.5f, 0));
    box->SetActive(true);
    // Starts at nothing and grows to full size in half a second.
    box->transform()->SetLocalScale(Vector3::zero());
    engine::Tweens::DOScale(box->transform(), 1.0f, 0.5f);
    if (!linesDropped_ && !dialogArray.empty()) m->ShowDialogTextNotPause(RandomString(), 3, 0);
}

// True starts a fresh wait of createTime. False stops the supply: it hides the present box and its
// bubble, and linesDropped_ keeps later boxes from showing a line.
void UseSkillGuidance::ResetSkill(bool isCanCreate) {
    if (isCanCreate) {
        createTimer = 0;
        isCreate = true;
        return;
    }
    isCreate = false;
    linesDropped_ = true;
    if (SkillGo) SkillGo->SetActive(false);
    if (auto* m = GuidenceManager::Instance()) m->HideDialogText();
    createTimer = 0;
}

// Disarms the timer and removes the box, so nothing of the step is left on the island.
void UseSkillGuidance::StateEnd() {
    Hub()->reCreateSkill.Remove(this, &UseSkillGuidance::ResetSkill);
    isCreate = false;
    if (auto* m = GuidenceManager::Instance()) m->HideDialogText();
    if (SkillGo) engine::Object::Destroy(SkillGo.get());
    SkillGo.reset();
}
