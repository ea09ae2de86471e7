/*
 * Moves an object along the corners of a planned path, one step per frame. SetDestination stores
 * the target and has Plan fill corners_ and next_; Steer then aims at corners_[next_], changes
 * velocity_ within the acceleration limit, and gives the result either to a dynamic body or to the
 * mesh, which keeps the step on its surface. Mesh lookups for the agent use the transform's
 * position lowered by baseOffset, and moves add it back.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float len = d.magnitude();
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d * (maxStep / len);
}
}  // namespace

// The reference is 0 when no polygon lies within the search extents. An unsigned long long holds a
// dtPolyRef whether Detour is built with 32-bit or 64-bit references.
bool NavMeshAgent::OnMesh(Vector3 p, unsigned long long* ref, Vector3* snapped) const {
    auto* nav = NavMeshData::Current();
    if (!nav || !nav->built()) return false;
    dtPolyRef r = nav->Nearest(p, nav->SearchExtents(), snapped);
    if (ref) *ref = r;
    return r != 0;
}

bool NavMeshAgent::isOnNavMesh() const { return OnMesh(transform()->position() - Vector3::up() * baseOffset, nullptr, nullptr); }

bool NavMeshAgent::Plan(Vector3 from) {
    auto* nav = NavMeshData::Current();
    NavMeshPath path;
    if (!nav || !nav->Path(from, destination_, path) || path.corners.empty()) {
        corners_.clear();
        next_ = 0;
        return false;
    }
    corners_ = std::move(path.corners);
    // Corner 0 is the start itself, so walking begins at corner 1 unless the path has a single
    // corner.
    next_ = corners_.size() > 1 ? 1 : 0;
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    Vector3 pos = transform()->position() - Vector3::up() * baseOffset;
    if (!OnMesh(pos, nullptr, nullptr)) {
        if (!warned_) Log::Warn("navigation agent ", gameObject()->Path(), " is not on a navigation mesh");
        warned_ = true;
        return false;
    }
    if (!OnMesh(target, nullptr, nullptr)) {
        // A target off the mesh drops the current path too, whereas the check above leaves it in
        // place.
        ResetPath();
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    // An expectation from before this call must not make the next Steer plan again.
    haveExpected_ = false;
    return Plan(pos);
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform()->position(); }

float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0;
    Vector3 pos = transform()->position();
    // The first leg is measured flat, so baseOffset does not count; later legs include height.
    // From (0,1,0) by (3,0,4) to (3,0,10) gives 5 + 6 = 11.
    float d = FlatDistance(pos, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i) d += Vector3::Distance(corners_[i - 1], corners_[i]);
    return d;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    next_ = 0;
    hasDestination_ = false;
    velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(Vector3 position) {
    Vector3 snapped;
    if (!OnMesh(position, nullptr, &snapped)) return false;
    ResetPath();
    transform()->SetPosition(snapped + Vector3::up() * baseOffset);
    // Steer would take a leftover body velocity for a push and carry on with it.
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
    warned_ = false;
    return true;
}

void NavMeshAgent::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    Steer(dt);
}

void NavMeshAgent::Steer(float dt) {
    auto* nav = NavMeshData::Current();
    if (!nav || !nav->built()) return;
    Transform* t = transform();
    Vector3 pos = t->position() - Vector3::up() * baseOffset;
    Vector3 snapped;
    unsigned long long ref64 = 0;
    if (!OnMesh(pos, &ref64, &snapped)) {
        if (!warned_) Log::Warn("navigation agent ", gameObject()->Path(), " is not on a navigation mesh");
        warned_ = true;
        velocity_ = Vector3::zero();
        return;
    }
    // Re-arms the warning, so each time the agent leaves the mesh is logged once.
    warned_ = false;
    dtPolyRef ref = dtPolyRef(ref64);

    Rigidbody* body = GetComponent<Rigidbody>();
    // A disabled or kinematic body is not driven by velocity here; the transform is placed
    // instead.
    if (body && (!body->isActiveAndEnabled() || body->isKinematic())) body = nullptr;
    Vector3 bodyVelocity;
    if (body) {
        // The physics has the last word on where the body went and how fast.
        bodyVelocity = body->velocity();
        // Ground friction trims the velocity a little every step; a push changes it a lot. Take
        // over the body's velocity only after a push, so that the agent still reaches its speed.
        if (FlatDistance(bodyVelocity, velocity_) > 1.0f) velocity_ = Flat(bodyVelocity);
        // Being off the predicted spot means something moved the body. The tolerance is 0.3 up to
        // speed 6 and grows beyond it: 0.5 at speed 10.
        if (haveExpected_ && hasDestination_ && FlatDistance(pos, expected_) > std::max(0.3f, speed * 0.05f)) Plan(pos);
    }

    Vector3 desired;
    if (!corners_.empty() && !isStopped) {
        while (next_ + 1 < corners_.size() && FlatDistance(pos, corners_[next_]) < 0.1f) ++next_;
        float remaining = remainingDistance();
        bool last = next_ + 1 >= corners_.size();
        if (!(last && remaining <= std::max(stoppingDistance, 0.05f))) {
            float v = speed;
            // The highest speed that can still brake to zero in the distance left, v = sqrt(2ad):
            // with acceleration 8 and 0.25 units to go, 2 units per second.
            if (autoBraking) v = std::min(v, std::sqrt(2 * acceleration * std::max(0.0f, remaining - stoppingDistance)));
            Vector3 dir = Flat(corners_[next_] - pos);
            if (dir.sqrMagnitude() > 1e-8f) desired = dir.normalized() * v;
        }
    }
    // Without a path, when stopped or on arrival, desired is zero, so the agent slows down at its
    // acceleration instead of halting at once.
    velocity_ = MoveTowards(velocity_, desired, acceleration * dt);

    if (body) {
        // Height stays with the physics, so gravity keeps working.
        body->SetVelocity({velocity_.x, bodyVelocity.y, velocity_.z});
        expected_ = pos + velocity_ * dt;
        haveExpected_ = true;
    } else if (velocity_.sqrMagnitude() > 0) {
        Vector3 next = nav->MoveAlong(ref, snapped, snapped + velocity_ * dt);
        t->SetPosition(next + Vector3::up() * baseOffset);
    }
    if (updateRotation && Flat(velocity_).magnitude() > 0.05f)
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(Flat(velocity_)), angularSpeed * dt));
}

std::string NavMeshAgent::Describe() const {
    std::ostringstream s;
    s << "NavMeshAgent speed=" << speed << (hasPath() ? " path" : "") << (isStopped ? " stopped" : "");
    return s.str();
}

}  // namespace engine
