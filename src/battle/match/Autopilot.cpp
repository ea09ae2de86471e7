#include "battle/match/Autopilot.h"

#include <limits>

#include "battle/arena/MapMgr.h"
#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "battle/drivers/SimpleDriver.h"
#include "data/profile/GameData.h"
#include "battle/props/Prop.h"
#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

using engine::Vector2;
using engine::Vector3;

void Autopilot::Release() {
    if (pressed_) engine::Input::InjectPointer(engine::PointerPhase::Up, pad_);
    pressed_ = false;
}

void Autopilot::Update() {
    auto* gd = GameData::Instance();
    if (on && gd->IsStart && !(car_ && car_->activeInHierarchy() && car_->name() == Actor::PlayerCarName()))
        car_ = engine::GameObject::Find(Actor::PlayerCarName());
    engine::GameObject* me = on && gd->IsStart ? car_.get() : nullptr;
    Actor* car = me ? me->GetComponent<Actor>() : nullptr;
    if (!car || !car->data || (!car->enabled() && car->data->Speed == 0)) {
        Release();
        return;
    }
    Vector3 pos = me->transform()->position();
    auto* map = MapMgr::Instance();
    // The nearest opponent, reached over the planks.
    float best = std::numeric_limits<float>::max();
    Vector3 target = pos, goal = pos;
    for (auto& other : gd->CarList) {
        if (!other || other.get() == car) continue;
        float d = Vector3::Distance(pos, other->transform()->position());
        if (d < best) {
            best = d;
            target = other->transform()->position();
            goal = SimpleDriver::Waypoint(pos, car->mapIndex, target, other->mapIndex);
        }
    }
    // A prop box nearer than the opponent is worth the detour while nothing is held.
    if (!AccountData::killIsProp) {
        for (auto& box : gd->PropList) {
            if (!box) continue;
            Vector3 bp = box->transform()->position();
            float d = Vector3::Distance(pos, bp);
            if (d < best * 0.8f && map->GetPosMapIndex(bp) == car->mapIndex) {
                best = d;
                target = goal = bp;
            }
        }
    }
    // A held prop goes when an opponent lies ahead, or at once for what is dropped behind.
    if (AccountData::killIsProp && !liftedForProp_) {
        // What is dropped behind, and the dash, go at once; what is fired waits for a target.
        const PropKind::Row* held = PropKind::Find(car->curKillIndex);
        bool behind = held && held->use != PropKind::Use::Ahead && held->use != PropKind::Use::AtOnce;
        Vector3 to = target - pos;
        bool ahead = best < 10 && to.sqrMagnitude() > 0 && Vector3::Angle(me->transform()->forward(), to) < 25;
        if (behind || ahead) {
            liftedForProp_ = true;
            Release();
            return;
        }
    }
    liftedForProp_ = false;
    bool danger = gd->isFlicker && car->mapIndex == map->DesCircle;
    // Ground ahead of the nose, so that a grown car still crosses a plank; close to the target it
    // charges, edge or not.
    float reach = car->boxSize.z * me->transform()->localScale().z * 0.5f + 1.5f;
    bool edge = best > 6 && !map->CheckPointIsInMap(pos + me->transform()->forward() * reach, me->transform());
    if ((danger || edge) && !map->FleePoints.empty()) goal = map->FleePoints[0];
    // Two cars pressed nose to nose push no more: back off and come again.
    float dt = engine::Time::deltaTime();
    closeFor_ = best < 3.5f ? closeFor_ + dt : 0;
    if (closeFor_ > 1.0f) {
        closeFor_ = 0;
        backOff_ = 0.6f;
    }
    if (backOff_ > 0) {
        backOff_ -= dt;
        goal = pos + (pos - target);
    }
    Vector2 dir{goal.x - pos.x, goal.z - pos.z};
    if (dir.sqrMagnitude() < 0.01f) dir = {0, 1};
    dir = dir.normalized();
    if (!pressed_) {
        pad_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
        engine::Input::InjectPointer(engine::PointerPhase::Down, pad_);
        pressed_ = true;
        return;
    }
    // A finger never holds quite still: the drag goes on every frame.
    float r = 40.0f + float(wiggle_++ % 2);
    engine::Input::InjectPointer(engine::PointerPhase::Move, pad_ + dir * r);
}
