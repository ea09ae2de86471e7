/*
 * Copies a mesh into flat arrays, builds one Bullet tree over them and hands out thin scaled
 * shapes that share that tree. SetSharedMesh and OnEnable are the two ways in, and both run
 * BuildBvh. Every shape from MakeShape borrows the tree, which in turn borrows the arrays, so
 * shapes must go before the tree and the tree before the arrays.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshCollider::MeshCollider() = default;

// The Bullet shapes point into this collider's arrays: leave the physics before they go.
MeshCollider::~MeshCollider() { LeavePhysics(); }

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    BuildBvh();
    ShapeChanged();
}

void MeshCollider::OnEnable() {
    // A mesh already held is kept, even one taken on an earlier enable, so a new mesh on the
    // filter is not picked up here.
    if (!mesh_)
        if (auto* f = GetComponent<MeshFilter>(); f && f->sharedMesh) {
            mesh_ = f->sharedMesh;
            // Built before the base class enables the collider, so that a shape asked for from
            // then on finds the tree.
            BuildBvh();
        }
    Collider::OnEnable();
}

void MeshCollider::BuildBvh() {
    // Shapes made from the old arrays must go first.
    if (physicsState()) ShapeChanged();
    // Users go before what they point into: the tree reads arrays_, and arrays_ reads the two
    // vectors.
    bvh_.reset();
    arrays_.reset();
    vertices_.clear();
    indices_.clear();
    if (!mesh_ || mesh_->TriangleCount() == 0) return;
    if (!mesh_->IsValid()) {
        Log::Error("mesh collider on ", gameObject() ? gameObject()->Path() : std::string("?"), ": mesh has bad indices, ignored");
        return;
    }
    for (auto& p : mesh_->positions) {
        vertices_.push_back(p.x);
        vertices_.push_back(p.y);
        vertices_.push_back(p.z);
    }
    size_t tris = mesh_->TriangleCount();
    for (size_t i = 0; i < tris * 3; ++i) indices_.push_back(int(mesh_->indices[i]));
    // Bullet keeps these raw pointers and copies nothing, so the vectors must not grow or change
    // while the tree lives.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(int(tris), indices_.data(), int(3 * sizeof(int)), int(mesh_->VertexCount()),
                                                           vertices_.data(), int(3 * sizeof(float)));
    bvh_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

Bounds MeshCollider::bounds() const {
    Bounds b;
    if (!mesh_ || mesh_->positions.empty()) {
        b.center = transform()->position();
        return b;
    }
    Matrix4x4 m = transform()->localToWorldMatrix();
    // Starts at a real vertex, since a default box would pull its own centre into the result.
    b.center = m.MultiplyPoint3x4(mesh_->positions.front());
    for (auto& p : mesh_->positions) b.Encapsulate(m.MultiplyPoint3x4(p));
    return b;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
    // An empty or rejected mesh leaves no tree; callers must take null as no shape.
    if (!bvh_) return nullptr;
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
