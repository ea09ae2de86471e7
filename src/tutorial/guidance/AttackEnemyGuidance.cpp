/*
 * Runs the ramming step: StateStart lays out the track, places both cars and subscribes to the
 * collision and touch signals, and StateEnd hides the enemy and unsubscribes. The handlers are
 * bound to this object, so each start needs its matching end before the step goes away.
 */
#include "tutorial/guidance/AttackEnemyGuidance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "base/DelegateMgr.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/PlayerGG.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

AttackEnemyGuidance::AttackEnemyGuidance() : IGuidanceStep(GuidenceDefine::AttackEnemy) {
    passString = "通过条件 :  撞飞敌人";
    dialogArray = {"拖动摇杆，操控你的小车车，向敌人冲刺！", "不要灰心，让我们再试一次吧！", "试试撞击前方的车辆吧！"};
}

void AttackEnemyGuidance::StateStart() {
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    // The dialog layer stays where it is: it is drawn in screen space, and moved it would carry
    // the level's own joystick and bubble off the screen.
    Show(m->Racetrack0.get(), true);
    Show(m->Racetrack1.get(), true);
    // These two are sunk 22 units below the origin instead of being switched off here, out of the
    // way of the first island.
    for (GameObject* g : {m->Racetrack1.get(), m->BridgeGo.get()})
        if (g) g->transform()->SetPosition({0, -22, 0});
    Show(m->Racetrack2.get(), false);
    // If the marker is missing, BornPos keeps its earlier value and both cars are placed from
    // that.
    if (GameObject* born = GameObject::Find("BornPos_1")) BornPos = born->transform()->position();
    if (GameObject* car = m->PlayerGO.get()) {
        GuidenceManager::PlaceCar(car, BornPos);
        Show(m->PlayerStarGroup.get(), true);
        if (PlayerGG* p = m->Player()) p->SetPlayerGrade(0);
        car->SetActive(true);
    }
    if (GameObject* enemy = m->EnemyGO_1.get()) {
        // Offset along +z from the player's start: a start at z = -5 puts the enemy at z = 7. It
        // is placed before being activated, so it never shows at its old spot.
        GuidenceManager::PlaceCar(enemy, BornPos + Vector3(0, 0, 12));
        Show(enemy->FindChild("ArrowsUI_1"), true);
        enemy->SetActive(true);
    }
    m->ShowPassText(passString);
    m->ShowDialogTextNotPause(RandomString(), 3, 2);
    Hub()->guidencePlayerCollisionEnemy.Add(this, &AttackEnemyGuidance::HideEnemyArrow);
    Hub()->guidancePlayerTouchScreen.Add(this, &AttackEnemyGuidance::HideHandTip);
}

void AttackEnemyGuidance::StateEnd() {
    if (auto* m = GuidenceManager::Instance()) {
        Show(m->EnemyGO_1.get(), false);
        m->HideDialogText();
    }
    // Outside the manager check, so the handlers come off even when the manager is already gone.
    Hub()->guidencePlayerCollisionEnemy.Remove(this, &AttackEnemyGuidance::HideEnemyArrow);
    Hub()->guidancePlayerTouchScreen.Remove(this, &AttackEnemyGuidance::HideHandTip);
}

void AttackEnemyGuidance::HideEnemyArrow() { engine::Log::Debug("guidance: the car touched an enemy"); }

void AttackEnemyGuidance::HideHandTip() {
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    Show(m->JoyTipUI.get(), false);
    m->ShowDialogText(RandomString(), 5, 0);
}
