#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexRay.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Points closer than this count as touching; resting contacts sit a few millimetres deep.
constexpr float kContactSlop = 0.01f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 En(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion En(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
btTransform Pose(Vector3 p, Quaternion r) { return btTransform(Bt(r), Bt(p)); }

// Exact comparison: any write by game code, however small, is a move.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Whether a pose or scale recorded at stamp `seen` must be compared again: the transform or a
// parent was written since, or a recorded value is NaN (never the same, so compared every time).
template <class... V>
bool Stale(const Transform* t, uint64_t seen, const V&... recorded) {
    return t->chainStamp() > seen || !(Same(recorded, recorded) && ...);
}

PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

int LayerOf(const PhysicsEntry& e) {
    const Component* c = e.collider ? static_cast<const Component*>(e.collider) : static_cast<const Component*>(e.body);
    return c && c->gameObject() ? c->gameObject()->layer() : 0;
}

// Physics of each world; an entry leaves with its physics, which the world frees with its systems.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> r;
    return r;
}

PhysicsWorld* g_contactWorld = nullptr;  // the world whose step is running (for the contact hook)

// Marks each new contact point with the colliders of both sides and averages their surfaces.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                    int) {
    if (!g_contactWorld) return false;
    Collider* c0 = g_contactWorld->ColliderOf(w0);
    Collider* c1 = g_contactWorld->ColliderOf(w1);
    cp.m_index0 = c0 ? c0->physicsState()->id : 0;
    cp.m_index1 = c1 ? c1->physicsState()->id : 0;
    if (c0 && c1) {
        cp.m_combinedFriction = (c0->sharedMaterial().friction + c1->sharedMaterial().friction) * 0.5f;
        cp.m_combinedRestitution = (c0->sharedMaterial().bounciness + c1->sharedMaterial().bounciness) * 0.5f;
    }
    return true;
}

// Bullet recomputes every object's broadphase bounds each step. A standalone collider's object
// (static, or a trigger carried by a body) moves only when this code sets its pose or shape, which
// sets its bounds at once (UpdateBounds); recomputing them in the step would change nothing but the
// broadphase's note that the object was seen this step (an object not seen for two steps moves to
// the broadphase's other tree, which would change the order pairs are found in). So such an object,
// unchanged since its bounds were set, only gets that note. Bodies are moved by the step itself and
// are updated as before.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        auto* bp = static_cast<btDbvtBroadphase*>(getBroadphase());
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
            if (proxy && BoundsCurrent(o, proxy)) {
                MarkSeen(proxy, bp);
                continue;
            }
            updateSingleAabb(o);
            if (PhysicsEntry* e = EntryOf(o); e && o->getInternalType() != btCollisionObject::CO_RIGID_BODY)
                e->boundsRevision = o->getUpdateRevisionInternal();
        }
    }

private:
    static bool BoundsCurrent(const btCollisionObject* o, const btDbvtProxy* p) {
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY) return false;
        const PhysicsEntry* e = EntryOf(o);
        if (!e || e->boundsRevision != o->getUpdateRevisionInternal()) return false;
        // What the skipped update would have found: bounds within the leaf (so the tree stays as it
        // is), a leaf in the moving objects' tree, and bounds Bullet accepts for a moving object.
        if (p->stage == btDbvtBroadphase::STAGECOUNT || !p->leaf) return false;
        const btDbvtVolume bounds = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        if (!p->leaf->volume.Contain(bounds)) return false;
        return o->isStaticObject() || (p->m_aabbMax - p->m_aabbMin).length2() < btScalar(1e12);
    }

    // The bookkeeping of btDbvtBroadphase::setAabb for bounds that did not change.
    static void MarkSeen(btDbvtProxy* p, btDbvtBroadphase* bp) {
        ++bp->m_updates_call;
        if (p->stage == bp->m_stageCurrent) return;
        btDbvtProxy*& from = bp->m_stageRoots[p->stage];
        if (p->links[0]) p->links[0]->links[1] = p->links[1];
        else from = p->links[1];
        if (p->links[1]) p->links[1]->links[0] = p->links[0];
        btDbvtProxy*& to = bp->m_stageRoots[bp->m_stageCurrent];
        p->links[0] = nullptr;
        p->links[1] = to;
        if (to) to->links[0] = p;
        to = p;
        p->stage = bp->m_stageCurrent;
    }
};

class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld* w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* e0 = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* e1 = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return e0 && e1 && world_->PairAllowed(*e0, *e1);
    }

private:
    const PhysicsWorld* world_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World* world) : world_(world) {
    // Bullet's default pools hold 4096 manifolds and 4096 algorithms (about 4 MB, every element
    // touched at construction); a match uses a few dozen of each. Beyond a pool Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>(this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(Bt(Physics::gravity()));
    gContactAddedCallback = OnContactAdded;
    Registry().emplace_back(world, this);
}

PhysicsWorld::~PhysicsWorld() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& e) { return e.second == this; }), r.end());
    // Whatever is still registered lets go of this world without callbacks.
    while (!colliders_.empty()) Remove(colliders_.back(), false);
    while (!bodies_.empty()) Remove(bodies_.back(), false);
    if (g_contactWorld == this) g_contactWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    for (auto& [world, p] : Registry())
        if (world == w) return p;
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Of(World& w) {
    for (auto& [world, p] : Registry())
        if (world == &w) return *p;
    auto p = std::make_shared<PhysicsWorld>(&w);
    PhysicsWorld* raw = p.get();
    // The world's system list is the only owner; each fixed step runs one physics step.
    w.AddSystem(FramePhase::Physics, [p] { p->Step(Time::fixedDeltaTime()); });
    return *raw;
}

// ---- registration

void PhysicsWorld::AddObject(btCollisionObject* o, bool body) {
    ++objectsChanged_;
    if (PhysicsEntry* e = EntryOf(o)) e->boundsRevision = -1;  // a new proxy's bounds lack the contact margin
    if (body)
        dynamics_->addRigidBody(static_cast<btRigidBody*>(o), 1, -1);
    else
        dynamics_->addCollisionObject(o, 1, -1);
}

void PhysicsWorld::UpdateBounds(btCollisionObject* o) {
    dynamics_->updateSingleAabb(o);
    if (PhysicsEntry* e = EntryOf(o)) e->boundsRevision = o->getUpdateRevisionInternal();
}

void PhysicsWorld::RemoveObject(btCollisionObject* o, bool body) {
    if (!o || o->getBroadphaseHandle() == nullptr) return;
    ++objectsChanged_;
    if (body)
        dynamics_->removeRigidBody(static_cast<btRigidBody*>(o));
    else
        dynamics_->removeCollisionObject(o);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->physics_ == this) return;
    c->physics_ = this;
    c->state_ = std::make_unique<ColliderState>();
    c->state_->id = nextId_++;
    byId_[c->state_->id] = c;
    colliders_.push_back(c);
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider* c, bool callbacks) {
    if (c->physics_ != this || !c->state_) return;
    std::vector<Event> exits;
    EndPairs(c->state_->entry.serial ? c->state_->entry.serial : c->physicsSerial(), c, exits);
    ColliderState& s = *c->state_;
    if (s.inCompound && s.body && s.body->state_) s.body->state_->shapeDirty = true;
    DropStandalone(c);
    byId_.erase(s.id);
    Forget(colliders_, c, exits, callbacks);
}

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->physics_ == this) return;
    b->physics_ = this;
    b->state_ = std::make_unique<BodyState>();
    BodyState& s = *b->state_;
    Transform* t = b->transform();
    s.pos = t->position();
    s.rot = t->rotation();
    s.motion = std::make_unique<btDefaultMotionState>(Pose(s.pos, s.rot));
    s.shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, s.motion.get(), s.shape.get(), btVector3(1, 1, 1));
    s.rb = std::make_unique<btRigidBody>(info);
    s.entry.body = b;
    s.entry.serial = b->physicsSerial();
    s.rb->setUserPointer(&s.entry);
    s.rb->setCollisionFlags(s.rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    s.rb->setSleepingThresholds(0.1f, 0.1f);
    bodies_.push_back(b);
    b->ApplySettings();
    if (b->isKinematic_) s.rb->setActivationState(DISABLE_DEACTIVATION);
    s.rb->setLinearVelocity(Bt(b->pendingVelocity_));
    s.rb->setAngularVelocity(Bt(b->pendingAngularVelocity_));
    AddObject(s.rb.get(), true);
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b, bool callbacks) {
    if (b->physics_ != this || !b->state_) return;
    std::vector<Event> exits;
    EndPairs(b->physicsSerial(), nullptr, exits);
    BodyState& s = *b->state_;
    b->pendingVelocity_ = En(s.rb->getLinearVelocity());
    b->pendingAngularVelocity_ = En(s.rb->getAngularVelocity());
    RemoveObject(s.rb.get(), true);
    for (Collider* c : colliders_)
        if (c->state_ && c->state_->body == b) {
            DropStandalone(c);
            c->state_->body = nullptr;
            c->state_->inCompound = false;
            c->state_->resolved = false;
        }
    Forget(bodies_, b, exits, callbacks);
}

template <class T>
void PhysicsWorld::Forget(std::vector<T*>& list, T* item, const std::vector<Event>& exits, bool callbacks) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    item->state_.reset();
    item->physics_ = nullptr;
    structureDirty_ = true;
    // Last: an exit callback may add or remove colliders itself.
    if (callbacks)
        for (auto& e : exits) Deliver(e);
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (!c->state_) return;
    c->state_->shapeDirty = true;
    if (c->state_->inCompound && c->state_->body) c->state_->body->state_->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    // A trigger and a solid collider are different objects: leave as if removed, then come back.
    Remove(c, true);
    Add(c);
}

void PhysicsWorld::KinematicChanged(Rigidbody* b) {
    BodyState& s = *b->state_;
    s.rb->setLinearVelocity(btVector3(0, 0, 0));
    s.rb->setAngularVelocity(btVector3(0, 0, 0));
    s.rb->clearForces();
    Readd(b);
    if (b->isKinematic_) {
        s.rb->setActivationState(DISABLE_DEACTIVATION);
        // Start the kinematic motion from where the body is, not from where it was last step.
        btTransform t = Pose(s.pos, s.rot);
        s.rb->setWorldTransform(t);
        s.rb->setInterpolationWorldTransform(t);
        s.motion->setWorldTransform(t);
    } else {
        s.rb->forceActivationState(ACTIVE_TAG);
        s.rb->activate(true);
    }
}

void PhysicsWorld::Readd(Rigidbody* b) {
    BodyState& s = *b->state_;
    RemoveObject(s.rb.get(), true);
    b->ApplySettings();
    AddObject(s.rb.get(), true);
}

void PhysicsWorld::Teleport(Rigidbody* b, Vector3 p, Quaternion r) {
    BodyState& s = *b->state_;
    btTransform t = Pose(p, r);
    s.motion->setWorldTransform(t);
    if (!b->isKinematic_) {
        s.rb->setWorldTransform(t);
        s.rb->setInterpolationWorldTransform(t);
        s.rb->activate(true);
    }
    if (s.rb->getBroadphaseHandle()) UpdateBounds(s.rb.get());
    s.pos = p;
    s.rot = r;
}

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent()) {
        // Most objects carry no body: only those that do have their components looked through.
        bool carries = false;
        for (Rigidbody* b : bodies_)
            if (b->gameObject() == g) {
                carries = true;
                break;
            }
        if (!carries) continue;
        for (auto& comp : g->components())
            if (auto* b = ComponentAs<Rigidbody>(comp.get()))
                if (b->physics_ == this && b->state_) return b;
    }
    return nullptr;
}

void PhysicsWorld::DropStandalone(Collider* c) {
    ColliderState& s = *c->state_;
    if (s.object) RemoveObject(s.object.get(), false);
    s.object.reset();
    s.compound.reset();
    s.shape.reset();
}

namespace {
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && t.getRotation().dot(btQuaternion::getIdentity()) > 1 - 1e-7f;
}

// A compound child for collider c in the frame of (framePos, frameRot); null when c has no shape.
std::unique_ptr<btCollisionShape> ChildShape(Collider* c, Vector3 framePos, Quaternion frameRot, btTransform& local, Vector3& scale) {
    Transform* t = c->transform();
    scale = t->lossyScale();
    auto shape = c->MakeShape(scale);
    if (!shape) return nullptr;
    shape->setUserPointer(c);
    Quaternion inv = Quaternion::Inverse(frameRot);
    Vector3 centre = t->TransformPoint(c->ShapeOffset());
    local = Pose(inv * (centre - framePos), inv * t->rotation());
    return shape;
}
}  // namespace

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    BodyState& s = *b->state_;
    s.shapeDirty = false;
    ++objectsChanged_;
    RemoveObject(s.rb.get(), true);
    s.colliders.clear();
    s.childShapes.clear();
    Transform* t = b->transform();
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : colliders_) {
        ColliderState& cs = *c->state_;
        if (cs.body != b || !cs.inCompound) continue;
        btTransform local;
        auto child = ChildShape(c, t->position(), t->rotation(), local, cs.scale);
        cs.shapeDirty = false;
        if (!child) continue;
        compound->addChildShape(local, child.get());
        s.childShapes.push_back(std::move(child));
        s.colliders.push_back(c);
    }
    btCollisionShape* used = nullptr;
    if (s.childShapes.empty()) {
        s.shape = std::make_unique<btEmptyShape>();
        used = s.shape.get();
    } else if (s.childShapes.size() == 1 && IsIdentity(compound->getChildTransform(0))) {
        // One collider on the body's own origin: no compound around it (a cheaper narrowphase).
        s.shape.reset();
        used = s.childShapes.front().get();
    } else {
        s.shape = std::move(compound);
        used = s.shape.get();
    }
    s.rb->setCollisionShape(used);
    b->ApplySettings();
    AddObject(s.rb.get(), true);
}

void PhysicsWorld::RebuildStandalone(Collider* c) {
    ColliderState& s = *c->state_;
    s.shapeDirty = false;
    if (s.object) RemoveObject(s.object.get(), false);
    Transform* t = c->transform();
    s.pos = t->position();
    s.rot = t->rotation();
    btTransform local;
    auto child = ChildShape(c, s.pos, s.rot, local, s.scale);
    s.compound.reset();
    s.shape = std::move(child);
    if (!s.shape) {
        s.object.reset();
        return;
    }
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    if (IsIdentity(local)) {
        s.object->setCollisionShape(s.shape.get());
    } else {
        s.compound = std::make_unique<btCompoundShape>();
        s.compound->addChildShape(local, s.shape.get());
        s.object->setCollisionShape(s.compound.get());
    }
    s.object->setWorldTransform(Pose(s.pos, s.rot));
    s.object->setUserPointer(&s.entry);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setFriction(c->sharedMaterial().friction);
    s.object->setRestitution(c->sharedMaterial().bounciness);
    s.object->setActivationState(DISABLE_DEACTIVATION);
    AddObject(s.object.get(), false);
}

void PhysicsWorld::Resolve() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    ++objectsChanged_;  // entries and bodies' collider lists are set again below
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        Rigidbody* body = FindBody(c);
        bool compound = body && !c->isTrigger();
        if (!s.resolved || body != s.body || compound != s.inCompound) {
            if (s.inCompound && s.body && s.body->state_) s.body->state_->shapeDirty = true;
            DropStandalone(c);
            s.body = body;
            s.inCompound = compound;
            s.resolved = true;
            s.shapeDirty = true;
            if (compound) body->state_->shapeDirty = true;
        }
        s.entry.body = body;
        s.entry.collider = compound ? nullptr : c;
        s.entry.trigger = c->isTrigger();
        s.entry.serial = body ? body->physicsSerial() : c->physicsSerial();
    }
    for (Rigidbody* b : bodies_)
        if (b->state_->shapeDirty) RebuildBody(b);
    for (Collider* c : colliders_)
        if (!c->state_->inCompound && c->state_->shapeDirty) RebuildStandalone(c);
}

// ---- the step

void PhysicsWorld::SyncTransforms() {
    Resolve();
    // Nothing runs game code from here to the end, so no transform is written meanwhile: what is
    // compared below stays compared up to this stamp.
    const uint64_t now = Transform::latestStamp();
    bool rebuilt = false;
    // Scale changes rebuild the shapes they touch.
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        if (!Stale(c->transform(), s.seen, s.scale)) continue;
        if (!Same(c->transform()->lossyScale(), s.scale)) {
            ShapeChanged(c);
            rebuilt = true;
        }
    }
    if (rebuilt) {
        structureDirty_ = true;
        Resolve();
    }
    const Vector3 g = Physics::gravity();
    for (Rigidbody* b : bodies_) {
        BodyState& s = *b->state_;
        Transform* t = b->transform();
        if (Stale(t, s.seen, s.pos, s.rot)) {
            Vector3 p = t->position();
            Quaternion r = t->rotation();
            if (!Same(p, s.pos) || !Same(r, s.rot)) Teleport(b, p, r);
        }
        s.seen = now;
        s.rb->setGravity(b->useGravity_ ? Bt(g) : btVector3(0, 0, 0));
    }
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        Transform* t = c->transform();
        if (s.object && Stale(t, s.seen, s.pos, s.rot)) {
            Vector3 p = t->position();
            Quaternion r = t->rotation();
            if (!Same(p, s.pos) || !Same(r, s.rot)) {
                s.pos = p;
                s.rot = r;
                s.object->setWorldTransform(Pose(p, r));
                UpdateBounds(s.object.get());
            }
        }
        s.seen = now;
    }
    syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic_) continue;
        BodyState& s = *b->state_;
        if (!s.rb->isActive()) continue;
        const btTransform& bt = s.rb->getWorldTransform();
        Transform* t = b->transform();
        t->SetPosition(En(bt.getOrigin()));
        t->SetRotation(En(bt.getRotation()));
        // What the transform reads back, so that only a real write by game code counts as a move.
        s.pos = t->position();
        s.rot = t->rotation();
        s.seen = Transform::latestStamp();
        s.motion->setWorldTransform(Pose(s.pos, s.rot));
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (Rigidbody* b : bodies_) b->state_->velocityBeforeStep = b->isKinematic_ ? En(b->state_->rb->getLinearVelocity()) : b->velocity();
    dynamics_->setGravity(Bt(Physics::gravity()));
    g_contactWorld = this;
    dynamics_->stepSimulation(dt, 0);
    g_contactWorld = nullptr;
    WriteBack();
    // The events of the step before are reused in place; a step inside a callback gets its own.
    std::vector<Event> own;
    std::vector<Event>& events = stepping_ ? own : events_;
    struct Stepping {
        bool& flag;
        bool was;
        explicit Stepping(bool& f) : flag(f), was(f) { flag = true; }
        ~Stepping() { flag = was; }
    } stepping(stepping_);
    size_t used = 0;
    CollectContacts(events, used);
    for (size_t i = 0; i < used; ++i) {
        const Event& e = events[i];
        // A callback earlier in the list may have ended this pair (and sent its exit already).
        if (e.phase != Phase::Exit && !pairs_.count(e.key)) continue;
        Deliver(e);
    }
}

// ---- contacts

Collider* PhysicsWorld::ColliderById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObjectWrapper* w) const {
    if (!w) return nullptr;
    const btCollisionObjectWrapper* top = w;
    while (top->m_parent) top = top->m_parent;
    if (top->getCollisionShape()->isCompound()) {
        // Climb to the wrapper right below the object's own: the compound's child.
        while (w->m_parent && w->m_parent->m_parent) w = w->m_parent;
        if (w->m_parent) return static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
    } else if (auto* c = static_cast<Collider*>(top->getCollisionShape()->getUserPointer())) {
        return c;
    }
    PhysicsEntry* e = EntryOf(w->getCollisionObject());
    if (!e) return nullptr;
    if (e->collider) return e->collider;
    if (e->body && e->body->state_ && !e->body->state_->colliders.empty()) return e->body->state_->colliders.front();
    return nullptr;
}

bool PhysicsWorld::PairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const {
    if (a.serial == b.serial) return false;  // a body and its own trigger
    if (Physics::GetIgnoreLayerCollision(LayerOf(a), LayerOf(b))) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    auto dynamic = [](const PhysicsEntry& e) { return e.body && !e.collider && !e.body->isKinematic(); };
    return dynamic(a) || dynamic(b);
}

Vector3 PhysicsWorld::VelocityOf(const Side& s) const {
    Rigidbody* b = s.body.get();
    return b && b->state_ ? b->state_->velocityBeforeStep : Vector3::zero();
}

namespace {
// Oldest contact first, then by place: the same order every step and for both sides.
template <class Raw>
bool ContactBefore(const Raw& a, const Raw& b) {
    if (a.life != b.life) return a.life > b.life;
    if (a.cp.point.x != b.cp.point.x) return a.cp.point.x < b.cp.point.x;
    if (a.cp.point.y != b.cp.point.y) return a.cp.point.y < b.cp.point.y;
    return a.cp.point.z < b.cp.point.z;
}

// A stable sort of a pair's few points without the buffer std::stable_sort takes. Any stable sort
// gives the same order when the order is strict and weak, which a NaN coordinate breaks: then
// std::stable_sort's own steps decide, as they always did.
template <class Raw>
void SortContacts(std::vector<Raw>& raw) {
    for (const Raw& r : raw)
        if (!Same(r.cp.point, r.cp.point)) {
            std::stable_sort(raw.begin(), raw.end(), ContactBefore<Raw>);
            return;
        }
    for (size_t i = 1; i < raw.size(); ++i) {
        Raw x = raw[i];
        size_t j = i;
        for (; j > 0 && ContactBefore(x, raw[j - 1]); --j) raw[j] = raw[j - 1];
        raw[j] = x;
    }
}

// The next event of a step's list: one left from an earlier step (its lists keep their room), or a new one.
template <class Event>
Event& NextEvent(std::vector<Event>& out, size_t& used) {
    if (used == out.size()) out.emplace_back();
    return out[used++];
}
}  // namespace

void PhysicsWorld::CollectContacts(std::vector<Event>& out, size_t& used) {
    // The pairs touching this step, in a flat list: a few dozen, each found again by a short scan
    // (a pair's manifolds tend to come together), then put in key order once.
    size_t count = 0;
    auto addCollider = [](Side& side, Collider* c) {
        if (!c) return;
        for (auto& r : side.colliders)
            if (r.get() == c) return;
        side.colliders.emplace_back(c);
    };
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        PhysicsEntry* e0 = EntryOf(m->getBody0());
        PhysicsEntry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1 || !PairAllowed(*e0, *e1)) continue;
        bool trigger = e0->trigger || e1->trigger;
        bool swap = e0->serial > e1->serial;
        PhysicsEntry* s0 = swap ? e1 : e0;
        PhysicsEntry* s1 = swap ? e0 : e1;
        PairKey key{s0->serial, s1->serial, trigger};
        Touching* cur = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            if (!cur) {
                for (size_t t = count; t-- > 0;)
                    if (touching_[t].key == key) {
                        cur = &touching_[t];
                        break;
                    }
                if (!cur) {
                    if (count == touching_.size()) touching_.emplace_back();
                    cur = &touching_[count++];
                    cur->key = key;
                    cur->raw.clear();
                    cur->impulse = Vector3();
                    for (int side = 0; side < 2; ++side) {
                        cur->pair.side[side].colliders.clear();
                        cur->pair.side[side].serial = side == 0 ? s0->serial : s1->serial;
                        cur->pair.side[side].body = side == 0 ? s0->body : s1->body;
                    }
                }
            }
            auto fallback = [](PhysicsEntry* e) -> Collider* {
                if (e->collider) return e->collider;
                if (e->body && e->body->state_ && !e->body->state_->colliders.empty()) return e->body->state_->colliders.front();
                return nullptr;
            };
            Collider* c0 = ColliderById(p.m_index0);
            Collider* c1 = ColliderById(p.m_index1);
            if (!c0) c0 = fallback(e0);
            if (!c1) c1 = fallback(e1);
            Vector3 nB = En(p.m_normalWorldOnB);  // points from body1 towards body0
            RawContact r;
            r.life = p.getLifeTime();
            r.cp.point = (En(p.getPositionWorldOnA()) + En(p.getPositionWorldOnB())) * 0.5f;
            r.cp.normal = swap ? -nB : nB;
            r.cp.separation = float(p.getDistance());
            r.cp.thisCollider = swap ? c1 : c0;
            r.cp.otherCollider = swap ? c0 : c1;
            addCollider(cur->pair.side[0], r.cp.thisCollider);
            addCollider(cur->pair.side[1], r.cp.otherCollider);
            cur->impulse = cur->impulse + r.cp.normal * float(p.getAppliedImpulse());
            cur->raw.push_back(r);
        }
    }
    // Keys are unique in the list, so this is the order a map by key would give.
    std::vector<uint32_t>& order = touchingOrder_;
    order.resize(count);
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return touching_[a].key < touching_[b].key; });
    for (uint32_t i : order) {
        Touching& cur = touching_[i];
        SortContacts(cur.raw);
        Event& e = NextEvent(out, used);
        auto it = pairs_.find(cur.key);
        e.phase = it == pairs_.end() ? Phase::Enter : Phase::Stay;
        e.key = cur.key;
        e.points.clear();
        for (auto& r : cur.raw) e.points.push_back(r.cp);
        e.impulse = cur.impulse;
        e.velocity[0] = VelocityOf(cur.pair.side[0]);
        e.velocity[1] = VelocityOf(cur.pair.side[1]);
        if (it == pairs_.end()) pairs_.emplace_hint(it, cur.key, cur.pair);
        else it->second = cur.pair;
        std::swap(e.pair, cur.pair);  // the event's old lists come back to be filled next step
    }
    // The pairs no longer touching, in key order: a walk of both sorted lists side by side.
    auto touching = order.begin();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        while (touching != order.end() && touching_[*touching].key < it->first) ++touching;
        if (touching != order.end() && touching_[*touching].key == it->first) {
            ++it;
            continue;
        }
        Event& e = NextEvent(out, used);
        e.phase = Phase::Exit;
        e.key = it->first;
        e.points.clear();
        e.impulse = Vector3();
        e.velocity[0] = e.velocity[1] = Vector3();
        e.pair = it->second;
        it = pairs_.erase(it);
    }
}

void PhysicsWorld::EndPairs(uint64_t serial, Collider* only, std::vector<Event>& out) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        int s = std::get<0>(it->first) == serial ? 0 : std::get<1>(it->first) == serial ? 1 : -1;
        if (s < 0 && only) {
            // The collider may be a trigger of a body (its pair side is the body).
            for (int k = 0; k < 2 && s < 0; ++k)
                for (auto& r : it->second.side[k].colliders)
                    if (r.get() == only) s = k;
        }
        if (s < 0) {
            ++it;
            continue;
        }
        Side& side = it->second.side[s];
        if (only) {
            auto& cs = side.colliders;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [only](const Ref<Collider>& r) { return !r || r.get() == only; }), cs.end());
            // A body touching with other colliders too keeps the pair; the next step decides.
            if (side.body && std::get<0>(it->first) != only->physicsSerial() && std::get<1>(it->first) != only->physicsSerial() &&
                !cs.empty()) {
                ++it;
                continue;
            }
            side.colliders.emplace_back(only);  // the exit still names it
        }
        Event e;
        e.phase = Phase::Exit;
        e.key = it->first;
        e.pair = it->second;
        out.push_back(std::move(e));
        it = pairs_.erase(it);
    }
}

void PhysicsWorld::Deliver(const Event& e) {
    // A body whose support went away must not sleep on in the air.
    if (e.phase == Phase::Exit)
        for (auto& side : e.pair.side)
            if (Rigidbody* b = side.body.get(); b && b->state_) b->state_->rb->activate(true);
    DeliverSide(e, 0);
    DeliverSide(e, 1);
}

void PhysicsWorld::DeliverSide(const Event& e, int s) {
    const Side& self = e.pair.side[s];
    const Side& other = e.pair.side[1 - s];
    // Lists kept from one delivery to the next, one pair per level: a callback may end a contact
    // and so deliver again inside this one.
    struct Depth {
        PhysicsWorld* w;
        explicit Depth(PhysicsWorld* pw) : w(pw) { ++w->deliverDepth_; }
        ~Depth() { --w->deliverDepth_; }
    } depth(this);
    if (deliverScratch_.size() < size_t(deliverDepth_)) deliverScratch_.emplace_back();
    auto& slot = deliverScratch_[size_t(deliverDepth_ - 1)];
    std::vector<GameObject*>& targets = slot.targets;
    std::vector<Ref<Component>>& comps = slot.comps;
    targets.clear();
    // Who hears it: the objects of this side's touching colliders, then its body's object.
    auto addTarget = [&targets](GameObject* g) {
        if (g && std::find(targets.begin(), targets.end(), g) == targets.end()) targets.push_back(g);
    };
    for (auto& c : self.colliders)
        if (c) addTarget(c->gameObject());
    if (self.body) addTarget(self.body->gameObject());
    Collider* otherCollider = nullptr;
    for (auto& c : other.colliders)
        if (c) {
            otherCollider = c.get();
            break;
        }
    if (!otherCollider) return;  // the other side is gone entirely
    const bool trigger = std::get<2>(e.key);

    Collision& col = slot.col;  // its list of points keeps its room from one delivery to the next
    col.gameObject = nullptr;
    col.collider = nullptr;
    col.rigidbody = nullptr;
    col.transform = nullptr;
    col.relativeVelocity = col.impulse = Vector3();
    col.contacts.clear();
    if (!trigger) {
        Rigidbody* ob = other.body.get();
        col.rigidbody = ob;
        col.gameObject = ob ? ob->gameObject() : otherCollider->gameObject();
        col.transform = col.gameObject->transform();
        col.collider = otherCollider;
        if (e.phase != Phase::Exit) {
            col.relativeVelocity = e.velocity[1 - s] - e.velocity[s];
            col.impulse = s == 0 ? e.impulse : -e.impulse;
            col.contacts = e.points;
            if (s == 1)
                for (auto& p : col.contacts) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
            if (!col.contacts.empty() && col.contacts.front().otherCollider) col.collider = col.contacts.front().otherCollider;
        }
    }
    static const char* kNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                       {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    const char* hook = kNames[trigger ? 1 : 0][int(e.phase)];
    Ref<Collider> otherRef(otherCollider);
    for (GameObject* g : targets) {
        if (!g->activeInHierarchy() || g->IsDestroying()) continue;
        comps.clear();
        for (auto& c : g->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->IsDestroying()) continue;
            World::Guard(c, hook, [&] {
                if (trigger) {
                    Collider* oc = otherRef.get();
                    if (!oc) return;
                    if (e.phase == Phase::Enter) c->OnTriggerEnter(*oc);
                    else if (e.phase == Phase::Stay) c->OnTriggerStay(*oc);
                    else c->OnTriggerExit(*oc);
                } else {
                    if (e.phase == Phase::Enter) c->OnCollisionEnter(col);
                    else if (e.phase == Phase::Stay) c->OnCollisionStay(col);
                    else c->OnCollisionExit(col);
                }
            });
        }
    }
}

// ---- queries

namespace {
Collider* RayCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    PhysicsEntry* e = EntryOf(o);
    if (!e) return nullptr;
    if (e->collider) return e->collider;
    if (!e->body || !e->body->physicsState()) return nullptr;
    auto& cs = e->body->physicsState()->colliders;
    if (cs.empty()) return nullptr;
    if (cs.size() > 1 && info && info->m_shapePart == -1 && info->m_triangleIndex >= 0 && size_t(info->m_triangleIndex) < cs.size())
        return cs[size_t(info->m_triangleIndex)];
    return cs.front();
}

bool InMask(const Collider* c, int mask) {
    int layer = c->gameObject() ? c->gameObject()->layer() : 0;
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// Whether any collider of the object is on a layer of the mask (a body's compound can mix layers).
bool MayHit(const PhysicsEntry& e, int mask) {
    if (e.collider) return InMask(e.collider, mask);
    if (!e.body || !e.body->physicsState()) return false;
    for (const Collider* c : e.body->physicsState()->colliders)
        if (InMask(c, mask)) return true;
    return false;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    PhysicsWorld::RayMode mode;
    bool keepHits = true;  // false: only whether anything was hit
    bool found = false;
    struct Hit {
        Collider* collider;
        float fraction;
        Vector3 normal;
    };
    std::vector<Hit> hits;
    // Objects off the mask are left out before their shapes are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && (triggers || !e->trigger) && MayHit(*e, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = RayCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || !InMask(c, mask)) return m_closestHitFraction;
        Vector3 n = En(normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        float f = float(r.m_hitFraction);
        // A nearest-hit query tests nothing farther than its best so far; an any-hit query stops
        // (Bullet ends the ray once the closest fraction is 0).
        if (mode == PhysicsWorld::RayMode::Nearest) m_closestHitFraction = r.m_hitFraction;
        if (mode == PhysicsWorld::RayMode::Any) m_closestHitFraction = 0;
        found = true;
        if (!keepHits) return m_closestHitFraction;
        for (auto& h : hits)
            if (h.collider == c) {
                if (f < h.fraction) h = {c, f, n};
                return m_closestHitFraction;
            }
        hits.push_back({c, f, n});
        return m_closestHitFraction;
    }
};

// The per-object step of Bullet's ray walk over the broadphase, with the plain shapes answered in
// closed form where the answer is certain (see ConvexRay.h) and everything else left to Bullet's test.
struct FastRay : btBroadphaseRayCallback {
    RayCollector& cb;
    btVector3 from, to;
    btTransform fromT, toT;
    FastRay(RayCollector& c, const btVector3& f, const btVector3& t) : cb(c), from(f), to(t) {
        fromT.setIdentity();
        fromT.setOrigin(f);
        toT.setIdentity();
        toT.setOrigin(t);
        btVector3 dir = (t - f).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(t - f);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == btScalar(0)) return false;  // an any-hit query is answered
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
        ConvexRayResult r = RayAgainstConvex(o->getCollisionShape(), o->getWorldTransform(), from, to);
        if (r.kind == ConvexRayResult::Unsure) {
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        } else if (r.kind == ConvexRayResult::Hit && r.fraction < cb.m_closestHitFraction) {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = r.child;
            btCollisionWorld::LocalRayResult hit(o, r.child >= 0 ? &info : nullptr, r.normal, r.fraction);
            cb.addSingleResult(hit, true);
        }
        return true;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && (triggers || !e->trigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* w = w0->getCollisionObject() == probe ? w1 : w0;
        Collider* c = world->ColliderOf(w);
        if (c && InMask(c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// A ray's unit direction and length (an endless ray reaches 1e5); false for one that cannot hit.
bool RayExtent(Vector3 dir, float maxDistance, Vector3& unit, float& len) {
    if (dir.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
    unit = dir.normalized();
    len = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    return true;
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RayAll(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, RayMode mode) {
    std::vector<RaycastHit> out;
    if (syncedFrame_ != Time::frameCount() || structureDirty_) SyncTransforms();
    Vector3 d;
    float len;
    if (!RayExtent(dir, maxDistance, d, len)) return out;
    RayCollector cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.mode = mode;
    FastRay ray(cb, Bt(from), Bt(from + d * len));
    WalkOrder(ray, ray.from, ray.to, mask, triggers);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& h : cb.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * len;
        hit.point = from + d * hit.distance;
        hit.normal = h.normal.normalized();
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : h.collider->transform();
        out.push_back(hit);
        if (mode != RayMode::All) break;
    }
    return out;
}

const std::vector<btCollisionObject*>& PhysicsWorld::RayCandidates(int mask, bool triggers) {
    if (candidatesAt_ != objectsChanged_ || candidatesLayers_ != GameObject::layerChanges()) {
        candidates_.clear();
        candidatesAt_ = objectsChanged_;
        candidatesLayers_ = GameObject::layerChanges();
    }
    for (auto& c : candidates_)
        if (c.mask == mask && c.triggers == triggers) return c.objects;
    Candidates& c = candidates_.emplace_back();
    c.mask = mask;
    c.triggers = triggers;
    RayCollector probe;
    probe.mask = mask;
    probe.triggers = triggers;
    const btCollisionObjectArray& all = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        if (btBroadphaseProxy* proxy = all[i]->getBroadphaseHandle(); proxy && probe.needsCollision(proxy))
            c.objects.push_back(all[i]);
    return c.objects;
}

namespace {
// Whether Bullet's walk over the broadphase reaches the object's leaf: the test it makes at each
// node, on the leaf's own bounds (every node above holds them, so passes whenever the leaf does).
bool RayMeetsLeaf(const btBroadphaseRayCallback& ray, const btVector3& from, const btDbvtProxy* proxy) {
    const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
    btScalar tmin = 1;
    return btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, 0, ray.m_lambda_max);
}

// Where the walk reaches a leaf of the moving objects' tree: depth first, and at each node the
// second child before the first (btDbvt::rayTestInternal pushes both and pops the second). The
// path from the root, one bit a level (0 for the second child), read as a number from the top bit;
// false for a leaf deeper than 64 levels or in the other tree.
bool WalkRank(const btDbvtProxy* proxy, uint64_t& rank) {
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
    uint64_t bits = 0;
    int depth = 0;
    for (const btDbvtNode* n = proxy->leaf; n->parent; n = n->parent, ++depth) {
        if (depth == 64) return false;
        bits |= uint64_t(n->parent->childs[0] == n) << depth;
    }
    rank = depth ? bits << (64 - depth) : 0;
    return true;
}
}  // namespace

void PhysicsWorld::WalkOrder(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to, int mask, bool triggers) {
    // The objects the walk would test (those it reaches and the mask may hit), in the walk's order:
    // the same tests in the same order give the same hits, in the same order for equal distances.
    auto& met = rayMet_;
    met.clear();
    for (btCollisionObject* o : RayCandidates(mask, triggers)) {
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (!RayMeetsLeaf(ray, from, proxy)) continue;
        uint64_t rank;
        if (!WalkRank(proxy, rank)) {
            broadphase_->rayTest(from, to, ray);
            return;
        }
        met.emplace_back(rank, proxy);
    }
    std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& m : met) ray.process(m.second);
}

bool PhysicsWorld::RayHitsAny(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers) {
    if (syncedFrame_ != Time::frameCount() || structureDirty_) SyncTransforms();
    Vector3 d;
    float len;
    if (!RayExtent(dir, maxDistance, d, len)) return false;
    RayCollector cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.mode = RayMode::Any;
    cb.keepHits = false;
    FastRay ray(cb, Bt(from), Bt(from + d * len));
    // Bullet's walk tests each object whose broadphase leaf the ray meets, with this very test;
    // until the first hit one object's answer does not depend on another's, so going through the
    // mask's objects in any order answers the same.
    for (btCollisionObject* o : RayCandidates(mask, triggers)) {
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (!RayMeetsLeaf(ray, ray.from, proxy)) continue;
        ray.process(proxy);
        if (cb.found) return true;
    }
    return false;
}

std::vector<Collider*> PhysicsWorld::Overlap(Vector3 center, float radius, int mask, bool triggers) {
    if (syncedFrame_ != Time::frameCount() || structureDirty_) SyncTransforms();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCollector cb;
    cb.world = this;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    dynamics_->contactTest(&probe, cb);
    std::stable_sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) { return a->physicsSerial() < b->physicsSerial(); });
    return cb.found;
}

}  // namespace engine
