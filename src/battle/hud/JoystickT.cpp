#include "battle/hud/JoystickT.h"

#include "battle/cars/Actor.h"
#include "battle/cars/Player.h"
#include "battle/match/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelegateMgr.h"

using engine::Vector2;

namespace {
FrameWork::DelegateMgr* Hub() { return FrameWork::DelegateMgr::Instance(); }
}  // namespace

void JoystickT::Awake() {
    if (auto* g = gameObject()->FindChild("BackGround")) backGround = static_cast<engine::RectTransform*>(g->transform());
    if (auto* g = gameObject()->FindChild("BackGround/ScrollCircle/Handle")) handle = static_cast<engine::RectTransform*>(g->transform());
}

void JoystickT::OnEnable() {
    startPlay = false;
    if (auto* hint = gameObject()->FindChild("JoyTip")) hint->SetActive(true);
    if (backGround) backGround->gameObject()->SetActive(false);
}

void JoystickT::Start() {
    if (backGround) backGround->gameObject()->SetActive(false);
}

bool JoystickT::ToParentLocal(Vector2 screen, Vector2& out) const {
    auto* parent = backGround ? static_cast<engine::RectTransform*>(backGround->transform()->parent()) : nullptr;
    return parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, out);
}

void JoystickT::OnPointerDown(engine::PointerEventData& e) {
    onDraging = false;
    Vector2 local;
    if (backGround && ToParentLocal(e.position, local)) backGround->SetAnchoredPosition(local);
    isDraging_ = true;
}

void JoystickT::OnDrag(engine::PointerEventData& e) {
    onDraging = true;
    AccountData::curUpJoy = false;
    if (auto* car = player ? player->GetComponent<Actor>() : nullptr; car && !car->startAddUpSpeed) {
        car->startCutDownSpeed = false;
        car->startAddUpSpeed = true;
    }
    if (!backGround || !handle) return;
    Vector2 local;
    if (!ToParentLocal(e.position, local)) return;
    Vector2 d = local - backGround->anchoredPosition();
    d = Vector2::ClampMagnitude(d, maxRadius);
    handle->SetAnchoredPosition(d);
}

void JoystickT::OnPointerUp(engine::PointerEventData&) {
    if (backGround) {
        backGround->SetAnchoredPosition({0, 0});
        backGround->gameObject()->SetActive(false);
    }
    if (handle) handle->SetAnchoredPosition({0, 0});
    isDraging_ = false;
    if (AccountData::killIsProp && Hub()->creatKillEffect) Hub()->creatKillEffect.Invoke(-1);
    AccountData::curUpJoy = true;
    if (auto* car = player ? player->GetComponent<Actor>() : nullptr; car && !car->startCutDownSpeed) {
        car->startCutDownSpeed = true;
        car->startAddUpSpeed = false;
    }
}

void JoystickT::Update() {
    if (!GameData::Instance()->IsStart) return;
    if (!startPlay && !player) player = engine::GameObject::Find(Actor::PlayerCarName());
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0)) {
        if (backGround && !backGround->gameObject()->activeSelf()) backGround->gameObject()->SetActive(true);
        isDraging_ = true;
    } else if (!isDraging_) {
        return;
    }
    if (!onDraging) return;
    if (!startPlay && player) {
        if (auto* p = player->GetComponent<Player>()) p->SetEnabled(true);
        startPlay = true;
        if (auto* hint = gameObject()->FindChild("JoyTip")) hint->SetActive(false);
    }
    Vector2 offset = handle ? handle->anchoredPosition() : Vector2::zero();
    joysticValue = offset / maxRadius;
    for (auto& fn : OnValueChanged)
        if (fn) fn(joysticValue);
    forceVector = offset.normalized();
    if (Hub()->giveForce) Hub()->giveForce.Invoke({forceVector.x, forceVector.y, 0});
}
