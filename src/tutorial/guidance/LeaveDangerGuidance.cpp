/*
 * Runs the step in two phases. StateStart puts the islands and the bridge in their starting places
 * and raises two of them; when the second island arrives, OnRisen makes it solid and starts the
 * countdown that StateUpdate ticks. The tweens started here are kept in the static dt, so
 * StateStart and StateEnd can both stop them through KillTweens. Solidity is shared with the
 * scene: whatever this step makes passable stays so until the next start restores it.
 */
#include "tutorial/guidance/LeaveDangerGuidance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tutorial/guidance/GuidenceManager.h"
#include "tutorial/guidance/Ractrack1Trigger.h"

using engine::GameObject;
using engine::Ref;

namespace {
// Takes null, as Child does, so a piece absent from the scene is skipped and the rest of the step
// still runs.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
GameObject* Child(GameObject* g, const char* path) { return g ? g->FindChild(path) : nullptr; }
}  // namespace

LeaveDangerGuidance::LeaveDangerGuidance() : IGuidanceStep(GuidenceDefine::LeaveDanger) {
    passString = "通过条件 :  逃离危险区域";
    dialogArray = {"不好，这块岛屿即将沉没，赶快逃离红色危险区域吧！", "不要灰心，让我们再试一次吧！", "逃离即将沉没的区域 ！"};
}

void LeaveDangerGuidance::KillTweens() {
    for (auto& t : dt) t.Kill();
    dt.clear();
}

// Also serves as the restart after a fall, so it sets again everything an earlier run may have
// changed: visibility, positions, solidity and the timer.
void LeaveDangerGuidance::StateStart() {
    KillTweens();
    isFirst = true;
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    GameObject* island0 = m->Racetrack0.get();
    GameObject* island1 = m->Racetrack1.get();
    GameObject* bridge = m->BridgeGo.get();
    Show(island0, true);
    Show(island1, true);
    Show(m->Racetrack2.get(), false);
    for (GameObject* s : {m->Xing1.get(), m->Xing2.get(), m->Enemey2_Xing.get()}) Show(s, false);
    Show(Child(island0, "Mask"), false);
    Show(bridge, true);
    Show(Child(bridge, "ArrowsUI_1"), false);
    Show(Child(bridge, "Mask"), false);
    if (island0) island0->transform()->SetPosition({0, 0, -35.7f});
    // Both pieces begin 22 below their final height, and the tweens further down bring them to
    // local y 0.
    if (bridge) bridge->transform()->SetLocalPosition({0, -22, -18.6f});
    if (island1) island1->transform()->SetPosition({0, -22, 3.6f});
    m->HideLark();
    m->HideTime();
    clockTime = 5;
    leaveTimer = 0;
    // StateUpdate does nothing until OnRisen sets this flag.
    isStartTimer = false;
    // An earlier countdown or StateEnd has left the first island passable, and the car is about to
    // be placed again.
    GuidenceManager::SetPiecesSolid(island0, true);
    GuidenceManager::SetPiecesSolid(island1, false);
    // A restart after a fall finds the way onto the second island open again.
    if (auto* trigger = island1 ? island1->GetComponentInChildren<Ractrack1Trigger>(true) : nullptr) trigger->Arm();
    if (bridge) dt.emplace_back(engine::Tweens::DOLocalMoveY(bridge->transform(), 0, 1)->SetDelay(1));
    if (island1) {
        // One second of delay and one of movement, so OnRisen runs about two seconds after the
        // start.
        auto* rise = engine::Tweens::DOLocalMoveY(island1->transform(), 0, 1)->SetDelay(1);
        rise->OnComplete([this] { OnRisen(); });
        dt.emplace_back(rise);
    }
    if (GameObject* born = GameObject::Find("BornPos_1")) BornPos = born->transform()->position();
    m->ResetPlayerPos(BornPos);
    m->ShowPassText(passString);
}

void LeaveDangerGuidance::OnRisen() {
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    GameObject* island0 = m->Racetrack0.get();
    GameObject* bridge = m->BridgeGo.get();
    GuidenceManager::SetPiecesSolid(m->Racetrack1.get(), true);
    for (GameObject* s : {m->Xing1.get(), m->Xing2.get(), m->Enemey2_Xing.get()}) Show(s, true);
    m->ShowDialogTextNotPause(RandomString(), 5, 0);
    m->ShowLark();
    Show(Child(island0, "Mask"), true);
    Show(Child(bridge, "Mask"), true);
    Show(Child(bridge, "ArrowsUI_1"), true);
    clockTime = 5;
    leaveTimer = 0;
    isStartTimer = true;
    m->ShowTime(clockTime);
    // The island goes down on its own clock, whatever holds the countdown.
    if (bridge) dt.emplace_back(engine::Tweens::DOLocalMoveY(bridge->transform(), -26, 3)->SetDelay(5));
    if (island0) {
        // The callback runs eight seconds later, five of delay and three of sinking, so it asks
        // the Refs for their objects then; Show and Child accept null.
        Ref<GameObject> i0(island0), br(bridge);
        auto* sink = engine::Tweens::DOLocalMoveY(island0->transform(), -26, 3)->SetDelay(5);
        sink->OnComplete([i0, br] {
            Show(Child(i0.get(), "Mask"), false);
            Show(Child(br.get(), "Mask"), false);
            Show(Child(br.get(), "ArrowsUI_1"), false);
        });
        dt.emplace_back(sink);
    }
}

void LeaveDangerGuidance::StateUpdate() {
    auto* m = GuidenceManager::Instance();
    if (!m || !isStartTimer) return;
    if (m->IsShowDialog()) {
        // An open bubble puts the clock back to the full five seconds, so the player gets all of
        // them once it closes.
        clockTime = 5;
        leaveTimer = 0;
        m->ShowTime(clockTime);
        return;
    }
    leaveTimer += engine::Time::deltaTime();
    if (leaveTimer < 1) return;
    // Subtracting keeps the remainder: at 1.2 seconds, 0.2 counts toward the next tick. At most
    // one tick is taken per frame.
    leaveTimer -= 1;
    clockTime -= 1;
    m->ShowTime(clockTime);
    if (clockTime > 0) return;
    isStartTimer = false;
    clockTime = 5;
    m->HideLark();
    m->HideTime();
    // The first island stops carrying the car here, at zero, while the sinking itself is left to
    // the tweens.
    GuidenceManager::SetPiecesSolid(m->Racetrack0.get(), false);
}

void LeaveDangerGuidance::StateEnd() {
    isStartTimer = false;
    clockTime = 5;
    if (auto* m = GuidenceManager::Instance()) {
        GuidenceManager::SetPiecesSolid(m->Racetrack0.get(), false);
        m->HideTime();
        m->HideDialogText();
        m->HideLark();
    }
    // Stops a pending rise too, whose callback would call OnRisen and start the countdown after
    // the step has ended.
    KillTweens();
}
