/*
 * Resets its own scale when enabled; the next primary press destroys its parent, the whole tip,
 * not just this child.
 */
#include "garage/MoneyNotEnoughTipAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void MoneyNotEnoughTipAnim::OnEnable() { transform()->SetLocalScale(engine::Vector3::one()); }

void MoneyNotEnoughTipAnim::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (engine::GameObject* tip = gameObject()->parent()) engine::Object::Destroy(tip);
}
