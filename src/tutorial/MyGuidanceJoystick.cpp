/*
 * Turns pointer events into steering. A press places and shows the pad, a drag moves the handle,
 * and Update then reads the handle each frame, tells the listeners and sends the car's direction
 * through the hub. The car's two speed flags are written as an opposite pair, so speeding up and
 * slowing down are not asked for together. Presses and drags count only while the car is active
 * and the lesson has started.
 */
#include "tutorial/MyGuidanceJoystick.h"

#include "battle/hud/JoystickPad.h"
#include "data/profile/AccountData.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidancePlayer.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::Vector2;

namespace {
using FrameWork::Hub;
}  // namespace

// A base name "Car" with index 2 gives "Car2"; Update finds the player by this name, and the
// missile spares the car that bears it.
std::string MyGuidanceJoystick::PlayerCarName() {
    return AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex);
}

void MyGuidanceJoystick::Awake() {
    if (auto* g = gameObject()->FindChild("BackGround")) backGround = static_cast<engine::RectTransform*>(g->transform());
    if (auto* g = gameObject()->FindChild("BackGround/ScrollCircle/Handle")) handle = static_cast<engine::RectTransform*>(g->transform());
}

void MyGuidanceJoystick::OnEnable() {
    startPlay = false;
    if (backGround) backGround->gameObject()->SetActive(false);
}

void MyGuidanceJoystick::Start() {
    startPlay = false;
    if (backGround) backGround->gameObject()->SetActive(false);
}

bool MyGuidanceJoystick::CarShown() const { return player && player->activeInHierarchy(); }

void MyGuidanceJoystick::OnPointerDown(engine::PointerEventData& e) {
    if (!CarShown() || !MyGuidenceScenceStaticData::yinDaoIsStart) return;
    JoystickPad::PlaceAt(backGround.get(), e.position);
    if (backGround) backGround->gameObject()->SetActive(true);
    isDraging_ = true;
    onDraging = false;
}

void MyGuidanceJoystick::OnDrag(engine::PointerEventData& e) {
    if (!CarShown() || !MyGuidenceScenceStaticData::yinDaoIsStart) return;
    // A press refused before the lesson started left the pad hidden, so its drag is ignored until
    // a new press.
    if (!backGround || !backGround->gameObject()->activeSelf()) return;
    onDraging = true;
    if (auto* car = player->GetComponent<MyGuidancePlayer>(); car && !car->startAddUpSpeed) {
        car->startCutDownSpeed = false;
        car->startAddUpSpeed = true;
    }
    JoystickPad::MoveHandle(backGround.get(), handle.get(), e.position, maxRadius);
}

void MyGuidanceJoystick::ResetStick() {
    JoystickPad::Reset(backGround.get(), handle.get());
    isDraging_ = false;
}

void MyGuidanceJoystick::OnPointerUp(engine::PointerEventData&) {
    // Done before the checks, so the pad is let go even when the car is gone or the lesson has not
    // started.
    ResetStick();
    if (!CarShown() || !MyGuidenceScenceStaticData::yinDaoIsStart) return;
    if (auto* car = player->GetComponent<MyGuidancePlayer>(); car && !car->startCutDownSpeed) {
        car->startAddUpSpeed = false;
        car->startCutDownSpeed = true;
    }
    Hub()->myGuidanceCreatSkill.Invoke();
}

void MyGuidanceJoystick::Update() {
    if (!player) player = engine::GameObject::Find(PlayerCarName());
    if (!player) return;
    if (!player->activeInHierarchy()) {
        // The car fell: the stick lets go without asking anything of it.
        if (isDraging_ || (backGround && backGround->gameObject()->activeSelf())) ResetStick();
        onDraging = false;
        return;
    }
    // A press without a drag stops here: it neither enables the car nor sends a direction.
    if (!isDraging_ || !onDraging) return;
    if (!startPlay) {
        if (auto* car = player->GetComponent<MyGuidancePlayer>()) car->SetEnabled(true);
        startPlay = true;
    }
    Vector2 offset = handle ? handle->anchoredPosition() : Vector2::zero();
    // With maxRadius 100, a handle at (50, 0) gives the listeners (0.5, 0), while the car gets the
    // pure direction (1, 0).
    joysticValue = offset / maxRadius;
    for (auto& fn : OnValueChanged)
        if (fn) fn(joysticValue);
    // A centred handle has no direction to normalize, so no new one is sent.
    if (offset.sqrMagnitude() < 1e-6f) return;
    forceVector = offset.normalized();
    Hub()->myGuidance_UpdateCarDir.Invoke({forceVector.x, forceVector.y, 0});
}
