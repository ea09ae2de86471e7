/*
 * Keeps the block in GameData's PickUpItemList while it is enabled; on a car's touch it turns the
 * block into quality for that car and hands the object to the pool.
 */
#include "battle/arena/PickUpItem.h"

#include <algorithm>
#include <cmath>

#include "battle/cars/Actor.h"
#include "battle/cars/CarData.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/flow/PoolMgr.h"

void PickUpItem::OnEnable() { GameData::Instance()->PickUpItemList.emplace_back(this); }

void PickUpItem::OnDisable() {
    auto& list = GameData::Instance()->PickUpItemList;
    // Entries whose object is already gone are dropped in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return !r || r.get() == this; }), list.end());
}

void PickUpItem::OnCollisionEnter(const engine::Collision& c) {
    if (engine::PlayerPrefs::GetInt("IsPlayGuidence", 0) != 1) return;  // inert until the guidance level is done
    if (!c.gameObject || !c.gameObject->CompareTag("Car")) return;
    Actor* a = c.gameObject->GetComponent<Actor>();
    if (!a || !a->data) return;
    // The skill bonus is added before the fraction is cut, so a sum of 3.7 gives 3.
    float q = std::trunc(10 * CarData::SkillBonus(a->carIndex, 1) + GameConst::block_quality);
    a->ChangeQuality(q, Actor::IsPlayerCarObject(c.gameObject));
    FrameWork::PoolMgr::Instance()->ReuseGameObject(gameObject());
}
