#pragma once
// A triangle-mesh collider (ring grounds, bridges, water). Meant for static colliders and
// kinematic bodies: moving one by its transform (a tween sinking a ring) is cheap, the mesh is
// built once. Without a mesh of its own it takes the MeshFilter's on its object when enabled.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    void OnEnable() override;
    Bounds bounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;

private:
    void BuildBvh();
    std::shared_ptr<const Mesh> mesh_;
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace engine
