/*
 * Lets a box be taken exactly once. OnEnable makes it solid and starts the model bobbing; the
 * first car to hit it sets taken_, and only then is it decided whether the missile is handed over.
 * The handover is written to the car's curKillIndex and to the global AccountData::killIsProp,
 * which PlayerGG reads and clears when it fires.
 */
#include "tutorial/guidance/PropGG.h"

#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/RefreshProp.h"
#include "data/profile/AccountData.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "tutorial/guidance/GuidenceDefine.h"
#include "tutorial/guidance/GuidenceManager.h"

using engine::GameObject;

void PropGG::Start() { firstPos = transform()->localPosition(); }

// Undoes what a pick-up changes, namely the trigger flag, the disabled collider and taken_, so an
// enabled box can be taken.
void PropGG::OnEnable() {
    collider = gameObject()->GetComponent<engine::Collider>();
    if (collider) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(true);
    }
    taken_ = false;
    if (auto* model = gameObject()->FindChild("Model")) {
        // The tween is built once and resumed later. Reading the height again in the middle of a
        // bob would shift the base that posYTemp holds.
        if (!propTweener) {
            posYTemp = model->transform()->localPosition().y;
            propTweener = engine::Tweens::DOLocalMoveY(model->transform(), posYTemp + 0.6f, 1.0f);
            // Endless up and down movement over 0.6 units, one second each way.
            propTweener->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        } else {
            propTweener.Play();
        }
    }
}

// Pausing rather than killing keeps the tween for the next OnEnable.
void PropGG::OnDisable() { propTweener.Pause(); }

void PropGG::Flash() {
    if (!effect) return;
    if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(effect, transform()->position(), nullptr)) fx->SetName(effect->name());
}

void PropGG::OnCollisionEnter(const engine::Collision& c) {
    GameObject* other = c.gameObject;
    // Destruction comes later than the hit, so taken_ turns away a second car touching the box
    // meanwhile.
    if (taken_ || !other || !other->CompareTag("Car")) return;
    Actor* car = other->GetComponent<Actor>();
    if (!car) return;
    taken_ = true;
    // As a trigger the box no longer blocks the car that took it.
    if (collider) collider->SetIsTrigger(true);
    Flash();
    const bool player = other->name() == Actor::PlayerCarName() || other->name() == GuidenceDefine::PlayerName;
    if (player) {
        // A second box while one missile is held is used up for nothing.
        if (!AccountData::killIsProp) {
            // Stored on the car, since firing asks the car for its kind and not the box.
            car->curKillIndex = PropKind::Missile;
            auto* hub = FrameWork::DelegateMgr::Instance();
            hub->showBuffIcon.Invoke(PropKind::Missile, other);
            AccountData::killIsProp = true;
            CarProps::ShowSkillMode(*car, PropKind::Missile);
            CarProps::ShowSkillIcon(*car, PropKind::Missile);
            if (auto* m = GuidenceManager::Instance())
                m->ShowDialogTextNotPause(AccountData::GetUIWordWithTag("other22") + "<color=red>" + AccountData::GetUIWordWithTag("other23") +
                                              "</color>",
                                          2, 0);
        }
    } else if (auto* parent = gameObject()->parent()) {
        // Tells the spawner by name that this box is gone. Only boxes used up by other cars report
        // here, and only those whose parent has a RefreshProp.
        if (auto* spawner = parent->GetComponent<RefreshProp>()) spawner->RefreshPropState(gameObject()->name());
    }
    if (collider) collider->SetEnabled(false);
    engine::Object::Destroy(gameObject());
}
