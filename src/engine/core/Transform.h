#pragma once
// Position, rotation and scale relative to the parent; the hierarchy itself lives on GameObject.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; MarkChanged(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); MarkChanged(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; MarkChanged(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); MarkChanged(); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    void Translate(Vector3 d, bool relativeToSelf = true);
    void Rotate(Vector3 euler, bool relativeToSelf = true);
    void Rotate(Vector3 axis, float degrees, bool relativeToSelf = true);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());
    void LookAt(const Transform* target) { if (target) LookAt(target->position()); }

    Matrix4x4 localToWorldMatrix() const { uint64_t chain; return WorldMatrix(chain); }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // Hierarchy shortcuts (the tree is the GameObject's).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;

    std::string Describe() const override;
    bool WantsFrameCalls() const override { return false; }

    // Told by the object when it moved to another parent (or the parent's transform was
    // replaced), and when its own children were added, removed or reordered.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

    // Copies the local values (used when a transform is replaced by a derived kind).
    virtual void CopyLocalFrom(const Transform& o) {
        localPosition_ = o.localPosition_;
        localRotation_ = o.localRotation_;
        localScale_ = o.localScale_;
        MarkChanged();
    }

    // Change stamps: every write of a local value (and every change of parent) takes the next
    // number of one process-wide count. A world pose read after the newest stamp of a transform
    // and of its parents is still what the transform would answer now.
    uint64_t changeStamp() const { return stamp_; }
    // The newest stamp of this transform and its parents.
    uint64_t chainStamp() const;
    static uint64_t latestStamp() { return stamps_; }
    void MarkChanged() { stamp_ = ++stamps_; }

protected:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

private:
    // The world pose is asked for far more often than it changes: each level keeps the last
    // one it computed with the chain stamp it was computed at, and computes again only when
    // that stamp moved (the same operations on the same values, so the same bits).
    static constexpr uint64_t kNoStamp = ~uint64_t(0);
    const Matrix4x4& WorldMatrix(uint64_t& chain) const;
    Quaternion WorldRotation(uint64_t& chain) const;

    inline static uint64_t stamps_ = 0;
    uint64_t stamp_ = 0;
    mutable uint64_t worldStamp_ = kNoStamp, inverseStamp_ = kNoStamp, rotationStamp_ = kNoStamp;
    mutable Matrix4x4 world_, inverse_;
    mutable Quaternion rotation_;
};

}  // namespace engine
