/*
 * Turns what falls into the water into progress or a restart of the guidance level.
 * OnCollisionEnter sorts the fallen object by tag and name: obstacles just vanish with a splash,
 * enemies mark the step as passed and queue the next one behind a bubble, and the player's car
 * schedules a restart of the step it fell in. Both outcomes go through GuidenceManager, whose
 * isPassStep flag decides whether the car is put back at its respawn point.
 */
#include "tutorial/guidance/GuidenceDeadArea.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundMgr.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/GuidenceStateControl.h"
#include "tutorial/guidance/IGuidanceStep.h"
#include "tutorial/guidance/PlayerGG.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
void GradeUp() {
    Hub()->upGradeCarInGuidance.Invoke("", true);
}
}  // namespace

void GuidenceDeadArea::OnCollisionEnter(const engine::Collision& c) {
    GameObject* obj = c.gameObject;
    // A fallen object is switched off below, so a further contact reported for it stops here and
    // can't pass a step or schedule a restart twice.
    if (!obj || !obj->activeInHierarchy()) return;
    // A collision that carries no contact points splashes at the object's own position.
    Vector3 at = c.contacts.empty() ? obj->transform()->position() : c.contacts.front().point;
    if (obj->CompareTag("Car")) {
        Splash(obj, at, true);
        if (obj->name() == GuidenceDefine::PlayerName) PlayerFell(obj);
        else EnemyFell(obj);
    } else if (obj->CompareTag("Obstacle")) {
        obj->SetActive(false);
        Splash(obj, at, false);
    }
}

void GuidenceDeadArea::Splash(GameObject* obj, Vector3 at, bool scaled) {
    if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(engine::LoadTemplate("Prefabs/Effect/shuihua"), at, nullptr)) {
        fx->transform()->SetPosition(at);
        fx->transform()->SetLocalScale(scaled ? obj->transform()->localScale() : Vector3::one());
    }
    SoundMgr::Instance()->PlaySoundEffect("fall_water");
}

void GuidenceDeadArea::EnemyFell(GameObject* car) {
    car->SetActive(false);
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    const std::string& name = car->name();
    if (name == "Enemy_1") {
        // Set before the next step starts, because ResetPlayerPos reads it to leave the player's
        // car where it is.
        m->isPassStep = true;
        m->CloseAllDialog();
        m->ShowDialogText("干得漂亮！撞飞车辆你将会获得一颗星星，星星会让你的车辆变大变强，尽可能在游戏中收集更多的星星吧！", 5, 0,
                          [] { if (auto* mgr = GuidenceManager::Instance()) mgr->SwitchState(GuidenceState::LeaveDanger); });
        GradeUp();
    } else if (name == "Enemy_2") {
        m->isPassStep = true;
        if (m->Enemey2_Xing) m->Enemey2_Xing->SetActive(false);
        // The next step starts when this bubble has shut: 0.3 s to open, 0.5 + 3 s open and 0.3 s
        // to shut, about 4.1 s. If a pausing bubble is open, the wait begins only after that one
        // is tapped away.
        m->ShowDialogTextNotPause(AccountData::GetUIWordWithTag("other25"), 3, 0,
                                  [] { if (auto* mgr = GuidenceManager::Instance()) mgr->SwitchState(GuidenceState::UseSkill); });
        GradeUp();
    } else if (name == "Enemy_3") {
        // From here on a fall of the player's car schedules no restart that could compete with the
        // exit.
        ending_ = true;
        Hub()->reCreateSkill.Invoke(false);
        m->ShowPassText(AccountData::GetUIWordWithTag("other6"));
        m->ShowDialogTextNotPause(AccountData::GetUIWordWithTag("other7"), 5, 0);
        Invoke("GuidencePass", time, [this] { GuidencePass(); });
        GradeUp();
    }
}

void GuidenceDeadArea::PlayerFell(GameObject* car) {
    auto* m = GuidenceManager::Instance();
    if (m) {
        m->CloseAllDialog();
        if (m->PlayerStarGroup) m->PlayerStarGroup->SetActive(false);
    }
    car->SetActive(false);
    if (auto* p = car->GetComponent<PlayerGG>()) p->playerCarCurSpeed = 0;
    // Undoes a pass that has not been used yet, so the restarted step really moves the car back.
    if (m) m->isPassStep = false;
    // The last car is already down: the level ends as it is, with no restart.
    if (ending_) return;
    // The step is read at the moment of the fall, and that step is the one restarted after the
    // delay. With no current step the name is empty, nothing matches and no restart is scheduled.
    IGuidanceStep* step = GuidenceStateControl::Instance()->mState;
    std::string state = step ? step->StateName() : "";
    engine::Log::Debug("guidance: the car fell during ", state);
    if (state == GuidenceDefine::AttackEnemy) Invoke("ResetAttackEnemy", time, [this] { ResetAttackEnemy(); });
    else if (state == GuidenceDefine::LeaveDanger) Invoke("ResetLeaveDanger", time, [this] { ResetLeaveDanger(); });
    else if (state == GuidenceDefine::EatFood) Invoke("ResetEatFood", time, [this] { ResetEatFood(); });
    else if (state == GuidenceDefine::UseSkill) Invoke("ResetUseSkill", time, [this] { ResetUseSkill(); });
}

namespace {
// A bubble opened since the fall (an enemy that fell after the car) goes with the restart.
void Restart(GuidenceState s) {
    // Looked up again because this runs after a delay, when the level may already be gone.
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    m->CloseAllDialog();
    m->SwitchState(s);
}
}  // namespace

void GuidenceDeadArea::ResetAttackEnemy() { Restart(GuidenceState::AttackEnemy); }
void GuidenceDeadArea::ResetLeaveDanger() { Restart(GuidenceState::LeaveDanger); }
void GuidenceDeadArea::ResetEatFood() { Restart(GuidenceState::EatFood); }
void GuidenceDeadArea::ResetUseSkill() { Restart(GuidenceState::UseSkill); }

void GuidenceDeadArea::GuidencePass() {
    if (auto* m = GuidenceManager::Instance()) m->ExitGuidence();
}
