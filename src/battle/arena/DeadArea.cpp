/*
 * Two routes lead to KnockOut::Hit: a contact, which splashes at the first contact point, and a
 * per-frame position check for cars that missed the contact.
 */
#include "battle/arena/DeadArea.h"

#include <cmath>
#include <vector>

#include "battle/arena/KnockOut.h"
#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Transform.h"

void DeadArea::OnContactBegin(const CarContact& c) {
    if (c.other) KnockOut::Hit(*c.other, true, c.points.empty() ? c.other->transform()->position() : c.points.front());
}

void DeadArea::Update() {
    struct Out {
        engine::Ref<engine::GameObject> car;
        bool water;
    };
    // Gathered first and knocked out afterwards, so CarList is not walked while a knock-out is
    // handled.
    std::vector<Out> out;
    for (auto& a : GameData::Instance()->CarList) {
        if (!a) continue;
        engine::Vector3 p = a->transform()->position();
        // Comparisons with NaN are false, so without this test a car with a broken position would
        // pass both checks below.
        bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        bool beyond = !finite || (wallReach > 0 && (std::fabs(p.x) > wallReach || std::fabs(p.z) > wallReach));
        if (beyond || p.y < bottom) out.push_back({engine::Ref<engine::GameObject>(a->gameObject()), !beyond});
    }
    for (auto& o : out)
        if (o.car) KnockOut::Hit(*o.car, o.water, o.car->transform()->position());
}
