#pragma once
// Walks its object over the navigation mesh along a smoothed path to a destination. With a
// dynamic Rigidbody on the same object the agent steers the body's horizontal velocity instead
// of placing the transform, so collisions push it; after a push it plans again from where it is.
// An agent that is not on the mesh logs that once and stands still.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class NavMeshAgent : public MonoBehaviour {
public:
    float speed = 3.5f;          // top speed, units per second
    float angularSpeed = 120;    // turning, degrees per second
    float acceleration = 8;      // units per second squared
    float stoppingDistance = 0;  // stop this close to the destination
    bool autoBraking = true;     // slow down before the destination
    bool isStopped = false;      // keeps the path but does not move
    bool updateRotation = true;  // face the way it goes
    float baseOffset = 0;        // the transform's height above the mesh

    // False when the destination or the agent is off the mesh (the agent then keeps still).
    bool SetDestination(Vector3 target);
    // The destination set last; the agent's own position until one is set.
    Vector3 destination() const;
    // Along the path from the agent to its destination; 0 without a path.
    float remainingDistance() const;
    // Paths are computed at once here, so never pending.
    bool pathPending() const { return false; }
    bool hasPath() const { return !corners_.empty(); }
    Vector3 velocity() const { return velocity_; }
    const std::vector<Vector3>& pathCorners() const { return corners_; }
    bool isOnNavMesh() const;
    // Moves to position (snapped to the mesh) and drops the path; false when off the mesh.
    bool Warp(Vector3 position);
    void ResetPath();

    void Update() override;
    std::string Describe() const override;

private:
    bool Plan(Vector3 from);
    bool OnMesh(Vector3 p, unsigned long long* ref, Vector3* snapped) const;
    void Steer(float dt);

    std::vector<Vector3> corners_;
    size_t next_ = 0;
    Vector3 destination_;
    bool hasDestination_ = false;
    Vector3 velocity_;
    Vector3 expected_;
    bool haveExpected_ = false;
    bool warned_ = false;
};

}  // namespace engine
