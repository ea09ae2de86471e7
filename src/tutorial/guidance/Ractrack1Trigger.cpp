/*
 * Ends the sinking-island step in two stages: entry marks it passed and opens a bubble, and that
 * bubble's callback removes the old pieces and switches to the next step. The box collider serves
 * as the latch, turned off by the first entry and on again by Arm.
 */
#include "tutorial/guidance/Ractrack1Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "tutorial/guidance/GuidenceManager.h"

using engine::GameObject;
using engine::Ref;

void Ractrack1Trigger::Arm() {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

void Ractrack1Trigger::OnTriggerEnter(engine::Collider& other) {
    GameObject* car = other.gameObject();
    if (!car || !car->CompareTag("Car") || car->name() != GuidenceDefine::PlayerName) return;
    auto* m = GuidenceManager::Instance();
    if (!m) return;
    engine::Log::Debug("guidance: the car reached the second island");
    m->isPassStep = true;
    m->CloseAllDialog();
    m->ShowDialogText("干得漂亮，让我们再接再厉吧！", 3, 0, [] {
        auto* mgr = GuidenceManager::Instance();
        if (!mgr) return;
        for (GameObject* g : {mgr->BridgeGo.get(), mgr->Racetrack0.get()}) {
            if (!g) continue;
            // Stops tweens still acting on this piece, such as the delayed sink from OnRisen,
            // which would pull at the same height.
            engine::Tween::Kill(g->transform());
            Ref<GameObject> r(g);
            // This tween is not put in the step's dt, so it goes on after the step's KillTweens.
            engine::Tweens::DOLocalMoveY(g->transform(), -26, 3)->OnComplete([r] {
                if (r) r->SetActive(false);
            });
        }
        mgr->SwitchState(GuidenceState::EatFood);
    });
    // Off until the step starts again: a fall before the bubble is tapped away restarts the step,
    // and the way onto the island must work then too.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void Ractrack1Trigger::ResetEatFoodGuidance() {
    if (auto* m = GuidenceManager::Instance()) m->SwitchState(GuidenceState::EatFood);
}
