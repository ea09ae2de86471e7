/*
 * Adapts the joystick to the guidance level by holding it at rest while a pausing bubble is open.
 * Update then returns before the base class can read a drag, and a lifted finger is still reported
 * at once.
 */
#include "tutorial/guidance/JoystickTGG.h"

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "battle/hud/JoystickPad.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "tutorial/guidance/GuidenceDefine.h"
#include "tutorial/guidance/GuidenceManager.h"

namespace {
bool BubbleOpen() {
    auto* m = GuidenceManager::Instance();
    return m && m->IsShowDialog();
}
}  // namespace

void JoystickTGG::Update() {
    if (BubbleOpen()) {
        isDraging_ = false;
        onDraging = false;
        JoystickPad::Reset(backGround.get(), handle.get());
        if (CarControl* c = Control()) c->curUpJoy = true;
        return;
    }
    if (!GameData::Instance()->IsStart) return;
    // Looked up only while the field is empty, and before the base update runs.
    if (!player) player = engine::GameObject::Find(GuidenceDefine::PlayerName);
    JoystickT::Update();
}

void JoystickTGG::OnPointerUp(engine::PointerEventData&) {
    Lift();
    // The car clears the held flag once its prop has left.
    auto* hub = FrameWork::DelegateMgr::Instance();
    if (AccountData::killIsProp && hub->creatKillEffect) hub->creatKillEffect.Invoke(-1);
    // Nothing more to do here while the bubble is open: Update resets the pad and the drag flag on
    // each frame until it closes.
    if (BubbleOpen()) return;
    JoystickPad::Reset(backGround.get(), handle.get());
    isDraging_ = false;
}
