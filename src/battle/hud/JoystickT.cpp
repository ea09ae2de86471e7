/*
 * Pointer events place the pad and handle and set the speed flags in the car's control record;
 * Update then reads the handle every frame and steers. Steering therefore goes on while a dragging
 * finger rests. onDraging is set by a drag and cleared by the next press, whereas isDraging_ also
 * ends when the finger lifts.
 */
#include "battle/hud/JoystickT.h"

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "battle/hud/JoystickPad.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"

using engine::Vector2;

namespace {
using FrameWork::Hub;
}  // namespace

CarControl* JoystickT::Control() const {
    auto* car = player ? player->GetComponent<Actor>() : nullptr;
    return car ? &car->control : nullptr;
}

void JoystickT::Lift() {
    if (CarControl* c = Control()) {
        c->curUpJoy = true;
        // The two speed flags are kept opposite and written only on a change of direction; OnDrag
        // does the reverse.
        if (!c->startCutDownSpeed) {
            c->startCutDownSpeed = true;
            c->startAddUpSpeed = false;
        }
    }
}

void JoystickT::Awake() {
    if (auto* g = gameObject()->FindChild("BackGround")) backGround = static_cast<engine::RectTransform*>(g->transform());
    if (auto* g = gameObject()->FindChild("BackGround/ScrollCircle/Handle")) handle = static_cast<engine::RectTransform*>(g->transform());
}

void JoystickT::OnEnable() {
    // Makes the next drag switch the car on and hide the hint again.
    startPlay = false;
    if (auto* hint = gameObject()->FindChild("JoyTip")) hint->SetActive(true);
    if (backGround) backGround->gameObject()->SetActive(false);
}

void JoystickT::Start() {
    if (backGround) backGround->gameObject()->SetActive(false);
}

void JoystickT::OnPointerDown(engine::PointerEventData& e) {
    onDraging = false;
    JoystickPad::PlaceAt(backGround.get(), e.position);
    isDraging_ = true;
}

void JoystickT::OnDrag(engine::PointerEventData& e) {
    onDraging = true;
    if (CarControl* c = Control()) {
        c->curUpJoy = false;
        if (!c->startAddUpSpeed) {
            c->startCutDownSpeed = false;
            c->startAddUpSpeed = true;
        }
    }
    JoystickPad::MoveHandle(backGround.get(), handle.get(), e.position, maxRadius);
}

void JoystickT::OnPointerUp(engine::PointerEventData&) {
    JoystickPad::Reset(backGround.get(), handle.get());
    isDraging_ = false;
    // The held prop is released with -1 before the car is told to slow down.
    if (AccountData::killIsProp && Hub()->creatKillEffect) Hub()->creatKillEffect.Invoke(-1);
    Lift();
}

void JoystickT::Update() {
    if (!GameData::Instance()->IsStart) return;
    if (!startPlay && !player) player = engine::GameObject::Find(Actor::PlayerCarName());
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0)) {
        // PlaceAt only moves the pad; it becomes visible here, and only once play has started.
        if (backGround && !backGround->gameObject()->activeSelf()) backGround->gameObject()->SetActive(true);
        isDraging_ = true;
    } else if (!isDraging_) {
        return;
    }
    // A press without a drag neither steers nor switches the car on.
    if (!onDraging) return;
    if (!startPlay && player) {
        if (auto* car = player->GetComponent<Actor>()) car->SetEnabled(true);
        startPlay = true;
        if (auto* hint = gameObject()->FindChild("JoyTip")) hint->SetActive(false);
    }
    Vector2 offset = handle ? handle->anchoredPosition() : Vector2::zero();
    // With maxRadius 100, a handle at (30, 40) gives listeners (0.3, 0.4), while the car gets only
    // the direction, (0.6, 0.8).
    joysticValue = offset / maxRadius;
    for (auto& fn : OnValueChanged)
        if (fn) fn(joysticValue);
    forceVector = offset.normalized();
    if (auto* car = player ? player->GetComponent<Actor>() : nullptr) car->Steer({forceVector.x, forceVector.y, 0});
}
