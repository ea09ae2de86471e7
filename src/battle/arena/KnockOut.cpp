/*
 * Ends an object's part in the match in a fixed order: splash, credit or kill feed, trace line,
 * ranking rows, destruction. Destruction comes last because the earlier steps still read the
 * object's components, name and scale. An obstacle gets the splash and the destruction but no
 * credit, feed or trace.
 */
#include "battle/arena/KnockOut.h"

#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"

namespace {

using FrameWork::Hub;

// Moves the car's row behind its siblings and hides it, then has the ranking text updated. The row
// lookup returns a value, so it is called only when a handler is bound.
void RankingRows(engine::GameObject& obj) {
    if (!obj.CompareTag("Car")) return;
    auto* car = obj.GetComponent<Actor>();
    if (car && car->data && Hub()->getNeedPlayer) {
        if (engine::GameObject* row = Hub()->getNeedPlayer.Invoke(car->data->index)) {
            row->transform()->SetAsLastSibling();
            row->SetActive(false);
        }
    }
    Hub()->updatePlayPaiMingTxt.Invoke(&obj);
}

}  // namespace

void KnockOut::Hit(engine::GameObject& obj, bool water, engine::Vector3 point) {
    // Water and wall, or a contact and the position check, can report the same object twice; this
    // keeps credit and feed from running again.
    if (obj.IsDestroying()) return;  // already out this frame
    auto* gd = GameData::Instance();
    if (water && (obj.CompareTag("Car") || obj.CompareTag("Obstacle"))) {
        auto& res = engine::World::Current().resources();
        if (res.HasTemplate("Prefabs/Effect/shuihua"))
            if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(res.LoadTemplate("Prefabs/Effect/shuihua"), point, nullptr)) {
                fx->transform()->SetPosition(point);
                // Set on each use, so a pooled splash does not keep the scale of an earlier one.
                fx->transform()->SetLocalScale(obj.transform()->localScale());
            }
    }
    auto* enemy = obj.CompareTag("Car") ? obj.GetComponent<Enemy>() : nullptr;
    auto* player = obj.CompareTag("Car") ? obj.GetComponent<Player>() : nullptr;
    engine::GameObject* killer = nullptr;
    if (auto* car = obj.GetComponent<Actor>(); car && car->data) killer = car->data->LastHit.get();
    // The player's car goes to the branch below even if it carries an Enemy component.
    if (enemy && !Actor::IsPlayerCarObject(&obj)) {
        enemy->GiveQuality(killer);
        // The count still includes this car, as in the trace below: 3 listed means 2 left.
        if (water && gd->CarList.size() <= 3 && Hub()->switchBgMusic) Hub()->switchBgMusic.Invoke(2);
    } else if (player || Actor::IsPlayerCarObject(&obj)) {
        Actor* killerActor = killer ? killer->GetComponent<Actor>() : nullptr;
        Hub()->showKillInfo.Invoke(killerActor, obj.GetComponent<Actor>());
    }
    if (enemy || player) {
        int left = int(gd->CarList.size()) - 1;
        engine::Trace::Emit("match", "out car=" + obj.name() + " killer=" + (killer ? killer->name() : std::string("none")) +
                                         " by=" + (water ? "water" : "wall") + " left=" + std::to_string(left < 0 ? 0 : left));
    }
    RankingRows(obj);
    engine::Object::Destroy(&obj);
}
