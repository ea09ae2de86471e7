/*
 * Keeps lists indexed by ring number and runs the sinking from them. InitMap must fill them before
 * UpdateMap is called; UpdateMap compares the countdown with the current step's warning time and
 * hands the ring to UpdateMapColor, whose tween lowers it. The tween's completion advances the
 * step and reloads the countdown, which opens the next round. The ground queries at the end use
 * only the layer masks set in the constructor.
 */
#include "battle/arena/MapMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/arena/ArenaBuilder.h"
#include "battle/cars/Actor.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using FrameWork::Hub;

// The match's step of the sinking schedule; a map without a match keeps its own.
int& ScheduleStep() {
    static int own = 0;
    // Returned by reference, because the sinking adds to it and the match manager has to see the
    // new step.
    return MapMgr::curUpdateMapIndex ? MapMgr::curUpdateMapIndex() : own;
}

// Clamps a step into a table: with 4 entries, step 6 reads entry 3 and step -1 reads entry 0. The
// table must not be empty.
size_t StepEntry(int step, size_t size) { return size_t(std::clamp(step, 0, int(size) - 1)); }

}  // namespace

MapMgr::MapMgr() : gameData(GameData::Instance()) {
    FleePoints.reserve(10);
    wallLayer = BattlePhysics::WallMask();
    obstacalLayer = BattlePhysics::ObstacleMask();
}

void MapMgr::InitMap() {
    map = GameObject::Find("Map");
    allRacetracks.clear();
    allRacetrackMasks.clear();
    allRacetrackBridgMasks.clear();
    FleePoints.clear();
    player.reset();
    DesCircle = 0;
    mapRacetrackNum = map ? map->childCount() : 0;
    engine::Log::Debug("圈的个数：", mapRacetrackNum);
    // Rings are found by name, so the children of Map must be numbered from 0 without gaps.
    for (int i = 0; i < mapRacetrackNum; ++i) {
        GameObject* ring = map->FindChild("Racetrack" + std::to_string(i));
        allRacetracks.emplace_back(ring);
        if (!ring) {
            engine::Log::Error("arena: Map has no Racetrack", i);
            // Placeholders keep the lists the same length, so index i still means ring i in each
            // of them.
            FleePoints.push_back(Vector3::zero());
            allRacetrackMasks.emplace_back();
            allRacetrackBridgMasks.emplace_back();
            continue;
        }
        GameObject* flee = ring->FindChild("fleePoint");
        // A ring without a flee point offers its own centre position instead.
        FleePoints.push_back(flee ? flee->transform()->position() : ring->transform()->position());
        GameObject* mask = ring->FindChild("Mask");
        if (mask) mask->SetActive(false);
        allRacetrackMasks.emplace_back(mask);
        GameObject* bridgeMask = ring->FindChild("RacetrackBridgeMask");
        if (bridgeMask) bridgeMask->SetActive(false);
        allRacetrackBridgMasks.emplace_back(bridgeMask);
    }
    mapHeight = (!allRacetracks.empty() && allRacetracks[0]) ? allRacetracks[0]->transform()->position().y : 0;
}

void MapMgr::UpdateMap() {
    int k = ScheduleStep();
    const auto& tip = GameConst::UpdateMapTipTime;
    if (k >= 0 && k < int(tip.size()) && gameData->RetainTime <= tip[size_t(k)]) {
        // Step 0 deals with ring 1, so ring 0 is never picked here.
        int m = k + 1;
        int bridgeMasks = 0;
        for (auto& b : allRacetrackBridgMasks)
            if (b) ++bridgeMasks;
        // Only a ring with its own warning overlay is warned of (and so sinks).
        bool hasMask = m < int(allRacetrackMasks.size()) && allRacetrackMasks[size_t(m)];
        // isFlicker holds back a second warning until the current ring is down. The bridge mask
        // count caps the rings: with 5 of them, only rings 1 to 3 can be warned of.
        if (m < mapRacetrackNum && !gameData->isFlicker && m < bridgeMasks - 1 && hasMask)
            UpdateMapColor(allRacetrackMasks[size_t(m)].get(), allRacetrackBridgMasks[size_t(m)].get(), m);
    }
    // The danger tip, once a warning has looked the player's car up.
    if (!player) return;
    auto* car = player->GetComponent<Actor>();
    if (!car) return;
    // The animation call repeats on each update while the car stands on the ring, but isTip lets
    // the text out once per stay. Leaving the ring or a new warning rearms it.
    if (car->mapIndex == DesCircle) {
        Hub()->dangerousTipAnim.Invoke();
        if (!gameData->isTip) {
            // Shows the step's table time, rounded, not the seconds actually left.
            float t = tip[StepEntry(k, tip.size())];
            Hub()->giveTip.Invoke(engine::Color(1, 0.7882353f, 0.3254902f, 1), std::round(t), std::string());
            gameData->isTip = true;
            engine::Log::Debug("警报开启");
        }
    } else {
        Hub()->cancelTip.Invoke();
        gameData->isTip = false;
    }
}

// Shows the overlays and schedules the sinking in one tween. With 10 s left at the warning, the
// ring starts down after 10 s and is hidden after 13 s.
void MapMgr::UpdateMapColor(GameObject* mask, GameObject* bridgeMask, int m) {
    player = GameObject::Find(Actor::PlayerCarName());
    gameData->isFlicker = true;
    gameData->isTip = false;
    DesCircle = m;
    // An overlay already showing means this ring's tween was set up before; a second one must not
    // be added.
    if (!mask || mask->activeSelf()) return;
    mask->SetActive(true);
    if (bridgeMask) bridgeMask->SetActive(true);
    engine::Trace::Emit("match", "warn ring=" + std::to_string(m));
    GameObject* ring = mask->parent();
    if (!ring) return;
    // A handle rather than a pointer, since GameOver may destroy the map before the tween
    // completes.
    engine::Ref<GameObject> ringRef(ring);
    // The ring starts down when the countdown reaches 0.
    engine::Tweens::DOMoveY(ring->transform(), ArenaBuilder::kSinkHeight, 3.0f)
        ->SetDelay(gameData->RetainTime)
        ->OnStart([m] { engine::Trace::Emit("match", "sink ring=" + std::to_string(m)); })
        ->OnComplete([this, ringRef] {
            if (ringRef) ringRef->SetActive(false);
            gameData->isFlicker = false;
            int& step = ScheduleStep();
            // Advanced before the table is read, so finishing step 0 loads entry 1.
            step += 1;
            const auto& next = GameConst::nextUpdateMapTimes;
            // Past the table's last step the countdown reloads from its last entry.
            gameData->RetainTime = next[StepEntry(step, next.size())];
        });
}

// The flee points and ring count stay as they are until the next InitMap.
void MapMgr::GameOver() {
    if (map) engine::Object::Destroy(map.get());
    map.reset();
    player.reset();
    allRacetracks.clear();
    allRacetrackMasks.clear();
    allRacetrackBridgMasks.clear();
}

std::vector<GameObject*> MapMgr::GetPointMapInfo(Vector3 pos) const {
    return GroundHits(pos, wallLayer);
}

int MapMgr::GetPosMapIndex(Vector3 pos) const {
    auto hits = GetPointMapInfo(pos);
    int best = std::numeric_limits<int>::max();
    // Where rings overlap the lowest number wins: hits on rings 2 and 3 give 2.
    for (auto* h : hits) best = std::min(best, MapIndexOfHit(h));
    return best;
}

// Starting 1 above the point keeps the ray from beginning inside the ground; for a point at height
// 0 it covers 1 down to -4. With a transform, an obstacle within 1 ahead also counts as out of the
// map.
bool MapMgr::CheckPointIsInMap(Vector3 pos, const engine::Transform* t) const {
    Vector3 p = pos + Vector3(0, 1, 0);
    if (t && BattlePhysics::Raycast(p, t->forward(), 1, obstacalLayer)) return false;
    return BattlePhysics::Raycast(p, Vector3::down(), 5, wallLayer);
}

bool MapMgr::CheckCarInEdge(const std::vector<Vector3>& points, const engine::Transform* transform) const {
    for (auto& p : points)
        if (!CheckPointIsInMap(p, transform)) return true;
    return false;
}

// Runs the same test as CheckCarInEdge but counts the failures, from 0 to the number of points; no
// points gives 0.
int MapMgr::CheckCarPointOutMapCount(const std::vector<Vector3>& points, const engine::Transform* transform) const {
    int n = 0;
    for (auto& p : points)
        if (!CheckPointIsInMap(p, transform)) ++n;
    return n;
}
