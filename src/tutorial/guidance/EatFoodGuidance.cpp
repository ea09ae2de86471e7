/*
 * Runs the star-eating step, where the enemy is held fast until the canCollisionEnemy signal
 * arrives. StateStart places and grows the enemy, UnLockEnemy2 frees it, and isChangePlayerSpeed
 * carries over between starts of the same step object whether that has happened yet.
 */
#include "tutorial/guidance/EatFoodGuidance.h"

#include "engine/core/GameObject.h"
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
// A kinematic body is not moved by forces or collisions, which is what makes the enemy immovable.
// A null object or one without a Rigidbody is skipped.
void SetKinematic(GameObject* g, bool on) {
    if (auto* body = g ? g->GetComponent<engine::Rigidbody>() : nullptr) body->SetIsKinematic(on);
}
}  // namespace

EatFoodGuidance::EatFoodGuidance() : IGuidanceStep(GuidenceDefine::EatFood) {
    passString = "通过条件 : 吃星星,撞飞敌方车辆";
    dialogArray = {"请收集地图上的星星吧！", "前方的车辆太过强大，让我们去收集更多的星星增强自身的实力吧！", "吃掉星星让自己变强大,撞飞他！！！"};
}

void EatFoodGuidance::StateStart() {
    // Subscribed ahead of the early returns, so the Remove in StateEnd has its match on every
    // path.
    Hub()->canCollisionEnemy.Add(this, &EatFoodGuidance::UnLockEnemy2);
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    if (GameObject* born = GameObject::Find("BornPos_2")) BornPos = born->transform()->position();
    m->ResetPlayerPos(BornPos);
    GameObject* enemy = m->EnemyGO_2.get();
    if (!enemy) return;
    GuidenceManager::PlaceCar(enemy, {1.5f, 0, 4});
    enemy->transform()->SetLocalScale(Vector3::zero());
    // Until the first unlock each start locks the enemy again. Once unlocked, a restart leaves it
    // free and gives the player grade 3 at once.
    if (isChangePlayerSpeed) {
        SetKinematic(enemy, true);
    } else if (PlayerGG* p = m->Player()) {
        p->SetPlayerGrade(3);
    }
    enemy->SetActive(true);
    // Grows from the zero scale set above to 1.5 in half a second; the texts wait for the end. The
    // callback uses this, so the step must outlive the tween.
    engine::Tweens::DOScale(enemy->transform(), 1.5f, 0.5f)->OnComplete([this] {
        if (auto* mgr = GuidenceManager::Instance()) {
            mgr->ShowPassText(passString);
            mgr->ShowDialogTextNotPause(RandomString(), 3, 1);
        }
    });
}

void EatFoodGuidance::UnLockEnemy2() {
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    SetKinematic(m->EnemyGO_2.get(), false);
    // The enemy is freed on every signal, but the force is set on the first one alone.
    if (!isChangePlayerSpeed) return;
    isChangePlayerSpeed = false;
    if (PlayerGG* p = m->Player()) p->PlayerCarForce = 1.2f;
}

void EatFoodGuidance::StateEnd() {
    Hub()->canCollisionEnemy.Remove(this, &EatFoodGuidance::UnLockEnemy2);
    if (auto* m = GuidenceManager::Instance()) m->HideDialogText();
}
