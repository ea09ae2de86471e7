/*
 * Steers one computer car each frame without a behaviour tree. An update first waits out a push,
 * then picks a goal: a flee point when the ground ahead ends or the ring is going, otherwise the
 * nearest other car. The heading to that goal goes to the car, which then turns and moves itself.
 */
#include "battle/drivers/SimpleDriver.h"

#include <cmath>
#include <limits>

#include "battle/arena/MapMgr.h"
#include "battle/cars/Enemy.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Vector3;

namespace {

// Degrees from +z towards +x, from 0 up to 360: a goal due +x gives 90, one due -x gives -90 and
// is returned as 270.
float HeadingTo(Vector3 from, Vector3 to) {
    float deg = std::atan2(to.x - from.x, to.z - from.z) * 180.0f / engine::Mathf::PI;
    return deg < 0 ? deg + 360 : deg;
}

}  // namespace

Vector3 SimpleDriver::Waypoint(Vector3 me, int myRing, Vector3 goal, int goalRing) {
    auto& flee = MapMgr::Instance()->FleePoints;
    auto valid = [&](int r) { return r >= 0 && r < int(flee.size()); };
    if (myRing == goalRing || !valid(myRing) || !valid(goalRing)) return goal;
    // On a plank the way on is straight ahead: its ring's flee point may lie on the plank itself.
    for (auto* g : MapMgr::Instance()->GetPointMapInfo(me))
        if (g->name().rfind("Bridge", 0) == 0) return goal;
    // A trip from ring 2 to ring 3 goes by point 2 first and, once the car counts as on ring 0, by
    // point 3.
    Vector3 exit = myRing == 0 ? flee[size_t(goalRing)] : flee[size_t(myRing)];
    // Within 1.5 of the exit the real goal takes over, so the car drives on past the point instead
    // of stopping at it.
    return Vector3::Distance(me, exit) < 1.5f ? goal : exit;
}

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
    // Half the car's scaled length plus 1.5: a box 4 long at scale 1 probes 3.5 ahead of the
    // centre.
    float reach = car->boxSize.z * transform()->localScale().z * 0.5f + 1.5f;
    bool flee = !map->CheckPointIsInMap(me + transform()->forward() * reach, transform()) ||
                (gd->isFlicker && car->mapIndex == map->DesCircle);
    if (flee) {
        // On the flickering ring the goal is point 0, not the ring's own.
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
                goal = Waypoint(me, car->mapIndex, other->transform()->position(), other->mapIndex);
            }
        }
    }
    // With no other car the goal is still the car's own position, so it keeps its old heading and
    // drives straight on.
    if (Vector3::Distance(me, goal) > 0.3f) car->control.TargetAngleY = HeadingTo(me, goal);
    car->UpdateRotate();
    car->UpdatePosition(1);
}
