/*
 * Runs a prop box from its showing to its pick-up. OnEnable readies the collider, lists the box in
 * GameData's PropList and starts the bob; OnDisable undoes the listing and pauses the bob. The
 * first fitting collision goes to TakenBy, which reads the kind from the object's name and gives
 * the prop to the player through AccountData and the delegates, or to a computer car through
 * CarProps. It then tells the parent's RefreshProp and destroys the box.
 */
#include "battle/props/Prop.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "battle/props/CarProps.h"
#include "data/profile/GameData.h"
#include "battle/props/PropKind.h"
#include "battle/props/RefreshProp.h"
#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundMgr.h"

namespace {

// Starts with one empty part, so the result is never empty and part 0 exists even for an empty
// name. "4_BoxProp_2" gives "4", "BoxProp" and "2".
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '_') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

int ParseInt(const std::string& s) {
    // Nine digits at most keep the value within an int (999999999 is below 2147483647). As signs
    // are refused too, -1 can only mean failure.
    if (s.empty() || s.size() > 9) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::atoi(s.c_str());
}

}  // namespace

int Prop::SlotOf(const std::string& boxName) { return ParseInt(Split(boxName)[0]); }

int Prop::KindOf(const std::string& boxName) {
    auto parts = Split(boxName);
    // The kind is found by position, so an underscore inside the word would push it out of part 2.
    return parts.size() > 2 ? ParseInt(parts[2]) : -1;
}

int Prop::GetSkillType(int kind) {
    static const int table[] = {5, 1, 2, 0, 4, 3};
    // Kind k reads entry k - 1: kind 1 gives 5 and kind 4 gives 0, while kind 0 falls outside and
    // gives 6.
    return kind >= 1 && kind <= 6 ? table[kind - 1] : 6;
}

void Prop::Start() { firstPos = transform()->localPosition(); }

void Prop::OnEnable() {
    collider = gameObject()->GetComponent<engine::Collider>();
    if (collider) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(true);
    }
    taken_ = false;
    GameData::Instance()->PropList.emplace_back(this);
    // The model bobs; the box itself stays where a car can reach it.
    if (auto* model = gameObject()->FindChild("Model")) {
        posYTemp = model->transform()->localPosition().y;
        // The endless bob is made once. A later showing resumes it, still aimed at the height
        // worked out the first time.
        if (!propTweener) {
            propTweener = engine::Tweens::DOLocalMoveY(model->transform(), posYTemp + 0.6f, 1.0f);
            propTweener->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        } else {
            propTweener.Play();
        }
    }
}

void Prop::OnDisable() {
    auto& list = GameData::Instance()->PropList;
    // Entries whose box is already gone are swept out along with this one.
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return !r || r.get() == this; }), list.end());
    propTweener.Pause();
}

void Prop::OnCollisionEnter(const engine::Collision& c) {
    // Two cars touching in the same step: the first one reported takes the box.
    if (taken_ || !c.gameObject || !c.gameObject->CompareTag("Car")) return;
    Actor* car = c.gameObject->GetComponent<Actor>();
    // These returns come before taken_ is set, so a car without data does not use up the box.
    if (!car || !car->data) return;
    taken_ = true;
    TakenBy(*car);
}

void Prop::TakenBy(Actor& car) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    const std::string boxName = gameObject()->name();
    const int kind = KindOf(boxName);
    bool isPlayer = Actor::IsPlayerCarObject(car.gameObject());
    if (collider) collider->SetIsTrigger(true);
    if (effect) {
        if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(effect, transform()->position(), nullptr)) fx->SetName(effect->name());
    }
    engine::Trace::Emit("match", "prop-take car=" + car.gameObject()->name() + " kind=" + PropKind::TraceName(kind));
    if (isPlayer) {
        SoundMgr::Instance()->PlaySoundEffect("Prop");
        if (!AccountData::killIsProp) {
            // A name whose kind does not parse gives -1 and leaves curKillIndex as it was.
            if (PropKind::Valid(kind)) car.curKillIndex = kind;
            hub->showBuffIcon.Invoke(car.curKillIndex, car.gameObject());
            AccountData::killIsProp = true;
            if (!PropKind::UsedAtOnce(car.curKillIndex)) {
                CarProps::ShowSkillMode(car, car.curKillIndex);
                CarProps::ShowSkillIcon(car, car.curKillIndex);
            } else if (hub->creatKillEffect) {
                hub->creatKillEffect.Invoke(-1);  // a shield is never held
            }
        } else if (PropKind::UsedAtOnce(kind) && hub->creatKillEffect) {
            hub->creatKillEffect.Invoke(0);
        }
    } else {
        if (!car.killIsProp) {
            if (PropKind::Valid(kind)) car.curKillIndex = kind;
            CarProps::ShowSkillMode(car, car.curKillIndex);
            car.killIsProp = true;
            // killIsProp has to be set before this call: a kind used at once clears it inside, and
            // the other order would leave the car marked as holding.
            CarProps::ReleaseSkillConditionAI(car, car.curKillIndex);
        } else if (PropKind::UsedAtOnce(kind)) {
            CarProps::CreatKillEffect(car, kind);
            car.killIsProp = false;
        }
    }
    if (auto* parent = gameObject()->parent())
        if (auto* spawner = parent->GetComponent<RefreshProp>()) spawner->RefreshPropState(boxName);
    if (collider) collider->SetEnabled(false);
    engine::Object::Destroy(gameObject());
}
