/*
 * Destroys its object after a set time. Start looks for the player's car in the parent and
 * schedules the end; OnDestroy then clears that player's killIsCreat, unless a prop still runs.
 */
#include "battle/props/KillDestory.h"

#include "battle/cars/Player.h"
#include "battle/props/PropKind.h"
#include "engine/core/Transform.h"
#include "base/DelegateMgr.h"

void KillDestory::Start() {
    parent = gameObject()->parent();
    Player* p = parent && Actor::IsPlayerCarObject(parent.get()) ? parent->GetComponent<Player>() : nullptr;
    player = p;
    if (p) destoryTime = p->killTime;
    engine::Object::Destroy(gameObject(), destoryTime);
    if (!p) return;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->resetKillCoolTime.Invoke();
}

void KillDestory::OnDestroy() {
    Player* p = player.get();
    if (!p) return;
    // A shield or dash that still runs keeps its flag; it clears it itself when it ends.
    engine::GameObject* car = p->gameObject();
    // The shield must be active to count as running, while the dash counts by merely being there.
    engine::GameObject* shield = car->FindChild("myHuDun");
    bool running = (shield && shield->activeSelf()) || car->FindChild(PropKind::Word(PropKind::Dash));
    if (!running) p->killIsCreat = false;
}
