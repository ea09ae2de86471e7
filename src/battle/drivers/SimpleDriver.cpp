#include "battle/drivers/SimpleDriver.h"

#include <cmath>
#include <limits>

#include "battle/arena/MapMgr.h"
#include "battle/cars/Enemy.h"
#include "battle/match/GameData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Vector3;

namespace {

float HeadingTo(Vector3 from, Vector3 to) {
    float deg = std::atan2(to.x - from.x, to.z - from.z) * 180.0f / engine::Mathf::PI;
    return deg < 0 ? deg + 360 : deg;
}

}  // namespace

void SimpleDriver::Update() {
    auto* gd = GameData::Instance();
    auto* car = GetComponent<Enemy>();
    if (!gd->IsStart || !car || !car->data || car->bingDanIs) return;
    if (car->InHitTime) {
        // Pushed: let the push play out, then drive again.
        beatenTime += engine::Time::deltaTime();
        if (beatenTime < GameConst::BeHitTime) return;
        car->InHitTime = false;
    }
    beatenTime = 0;
    Vector3 me = transform()->position();
    auto* map = MapMgr::Instance();
    Vector3 goal = me;
    bool flee = map->CheckCarInEdge(*car, transform()->forward() * 1.5f) ||
                (gd->isFlicker && car->mapIndex == map->DesCircle);
    if (flee) {
        int ring = gd->isFlicker && car->mapIndex == map->DesCircle ? 0 : car->mapIndex;
        if (ring >= 0 && ring < int(map->FleePoints.size())) goal = map->FleePoints[size_t(ring)];
        else if (!map->FleePoints.empty()) goal = map->FleePoints[0];
    } else {
        float best = std::numeric_limits<float>::max();
        for (auto& other : gd->CarList) {
            if (!other || other.get() == car) continue;
            float d = Vector3::Distance(me, other->transform()->position());
            if (d < best) {
                best = d;
                goal = other->transform()->position();
            }
        }
    }
    if (Vector3::Distance(me, goal) > 0.3f) car->data->TargetAngleY = HeadingTo(me, goal);
    car->UpdateRotate();
    car->UpdatePosition(1);
}
