#pragma once
// The Bullet world behind one engine World: bodies and colliders, the fixed step with its pose
// hand-over, contact and trigger tracking, and the queries. Internal to engine/physics; game code
// uses Rigidbody, the colliders and Physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class World;

// The user pointer of every Bullet collision object.
struct PhysicsEntry {
    Rigidbody* body = nullptr;     // the body itself, or the body a standalone trigger moves with
    Collider* collider = nullptr;  // set for a standalone object (static collider or trigger)
    bool trigger = false;
    uint64_t serial = 0;           // the side of a contact pair: the body's serial, else the collider's
    int boundsRevision = -1;       // the object's update revision its broadphase bounds were last set at
};

struct ColliderState {
    Rigidbody* body = nullptr;  // resolved owner
    bool inCompound = false;    // part of its body's shape (else a standalone object, or nothing yet)
    bool resolved = false;
    bool shapeDirty = true;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> shape;
    PhysicsEntry entry;
    Vector3 scale{1, 1, 1};
    Vector3 pos;
    Quaternion rot;
    uint64_t seen = 0;  // the transform stamp its pose and scale were last compared at
    int id = 0;  // key of contact points
};

struct BodyState {
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape> shape;  // a compound of the colliders, or an empty shape
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Collider*> colliders;  // in the compound's child order
    PhysicsEntry entry;
    bool shapeDirty = true;
    Vector3 pos;
    Quaternion rot;
    uint64_t seen = 0;  // the transform stamp pos and rot were last compared or written at
    Vector3 velocityBeforeStep;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World* world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, made (and hooked into its fixed steps) on first use.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* CurrentOrNull();

    void Add(Collider* c);
    // callbacks: deliver exits for the collider's contacts (false while tearing down).
    void Remove(Collider* c, bool callbacks);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b, bool callbacks);
    void StructureChanged() { structureDirty_ = true; }
    void ShapeChanged(Collider* c);
    void TriggerChanged(Collider* c);
    void KinematicChanged(Rigidbody* b);
    // Re-adds the body so the broadphase sees a new mass or kind.
    void Readd(Rigidbody* b);
    void Teleport(Rigidbody* b, Vector3 p, Quaternion r);

    // One fixed step of dt seconds: poses in, simulate, poses out, contact callbacks.
    void Step(float dt);

    // What a ray query wants: every collider it passes through, the nearest hit, or whether it hits
    // anything at all (the cheapest: the ray stops at the first hit).
    enum class RayMode { All, Nearest, Any };
    std::vector<RaycastHit> RayAll(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, RayMode mode);
    // Whether the ray hits anything: the same answer as RayAll's Any mode, found among the objects
    // the mask can hit (kept per mask) instead of by a walk over the whole broadphase.
    bool RayHitsAny(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers);
    std::vector<Collider*> Overlap(Vector3 center, float radius, int mask, bool triggers);

    bool PairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const;
    Collider* ColliderById(int id) const;
    // The collider a Bullet shape wrapper belongs to (a compound's child).
    Collider* ColliderOf(const btCollisionObjectWrapper* w) const;
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
    int BodyCount() const { return int(bodies_.size()); }

private:
    struct Side {
        Ref<Rigidbody> body;
        std::vector<Ref<Collider>> colliders;  // the ones touching, first point's first
        uint64_t serial = 0;
    };
    using PairKey = std::tuple<uint64_t, uint64_t, bool>;  // lower serial, higher serial, trigger
    struct Pair {
        Side side[2];
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        PairKey key;
        Pair pair;
        std::vector<ContactPoint> points;  // side 0's view
        Vector3 impulse;                   // side 0's view
        Vector3 velocity[2];
    };

    void Resolve();
    void SyncTransforms();
    void WriteBack();
    // Appends this step's events to out[used...], reusing the events already there.
    void CollectContacts(std::vector<Event>& out, size_t& used);
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, int s);
    void EndPairs(uint64_t serial, Collider* only, std::vector<Event>& out);
    void RebuildBody(Rigidbody* b);
    void RebuildStandalone(Collider* c);
    void DropStandalone(Collider* c);
    void AddObject(btCollisionObject* o, bool body);
    void UpdateBounds(btCollisionObject* o);
    void RemoveObject(btCollisionObject* o, bool body);
    Rigidbody* FindBody(Collider* c) const;
    Vector3 VelocityOf(const Side& s) const;
    template <class T> void Forget(std::vector<T*>& list, T* item, const std::vector<Event>& exits, bool callbacks);
    // The objects a query of this mask may hit, as Bullet's walk would find them among all.
    const std::vector<btCollisionObject*>& RayCandidates(int mask, bool triggers);
    // Hands the ray the objects Bullet's broadphase walk would, in the walk's order.
    void WalkOrder(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to, int mask, bool triggers);
    std::vector<std::pair<uint64_t, btDbvtProxy*>> rayMet_;

    struct Candidates {
        int mask;
        bool triggers;
        std::vector<btCollisionObject*> objects;
    };
    std::vector<Candidates> candidates_;
    // Contact delivery's lists of listening objects and their components and the collision it
    // hands them, per level of nesting (a deque, so that a deeper level added meanwhile leaves the
    // outer ones where they are).
    struct DeliverScratch {
        std::vector<GameObject*> targets;
        std::vector<Ref<Component>> comps;
        Collision col;
    };
    std::deque<DeliverScratch> deliverScratch_;
    // A step's touching pairs and events, kept from step to step with the lists inside them.
    struct RawContact {
        ContactPoint cp;
        int life;
    };
    struct Touching {
        PairKey key;
        Pair pair;
        std::vector<RawContact> raw;
        Vector3 impulse;
    };
    std::vector<Touching> touching_;
    std::vector<uint32_t> touchingOrder_;
    std::vector<Event> events_;
    bool stepping_ = false;
    int deliverDepth_ = 0;
    uint64_t objectsChanged_ = 0;  // grows when an object, its entry or a body's colliders change
    uint64_t candidatesAt_ = ~0ull, candidatesLayers_ = ~0ull;  // what candidates_ were made at

    World* world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<int, Collider*> byId_;
    std::map<PairKey, Pair> pairs_;
    int nextId_ = 1;
    bool structureDirty_ = true;
    long long syncedFrame_ = -1;
};

}  // namespace engine
