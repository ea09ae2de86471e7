/*
 * Derives world poses by combining local values up the parent chain, and stores a world pose by
 * converting it to local values first. The newest change stamp along the chain is the key for the
 * cached matrix, inverse and rotation. A changed parent therefore needs no push to its children:
 * they notice a different key at their next read. Hierarchy calls are passed on to the GameObject.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    auto* g = gameObject();
    return g && g->parent() ? g->parent()->transform() : nullptr;
}

// Returns the cached matrix and, through chain, the newest stamp from here to the root. With an
// own stamp of 5 and a parent at 9 the chain is 9, so a matrix cached at 5 is rebuilt.
const Matrix4x4& Transform::WorldMatrix(uint64_t& chain) const {
    Transform* p = parent();
    const Matrix4x4* parentWorld = nullptr;
    chain = stamp_;
    if (p) {
        uint64_t parentChain;
        parentWorld = &p->WorldMatrix(parentChain);
        chain = std::max(chain, parentChain);
    }
    if (chain != worldStamp_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parentWorld ? *parentWorld * local : local;
        worldStamp_ = chain;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    uint64_t chain;
    const Matrix4x4& world = WorldMatrix(chain);
    // The inverse has its own stamp, so it is computed only when somebody asks for it after a
    // change.
    if (chain != inverseStamp_) {
        inverse_ = world.inverse();
        inverseStamp_ = chain;
    }
    return inverse_;
}

Quaternion Transform::WorldRotation(uint64_t& chain) const {
    Transform* p = parent();
    chain = stamp_;
    // Without a parent the local rotation is the world one, so nothing is cached; chain is already
    // set for the caller.
    if (!p) return localRotation_;
    uint64_t parentChain;
    Quaternion parentRotation = p->WorldRotation(parentChain);
    chain = std::max(chain, parentChain);
    if (chain != rotationStamp_) {
        rotation_ = parentRotation * localRotation_;
        rotationStamp_ = chain;
    }
    return rotation_;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    uint64_t chain;
    // The local position lies in the parent's space, so the parent's matrix suffices and this
    // transform's own need not be rebuilt.
    return p ? p->WorldMatrix(chain).MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 v) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(v) : v;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    uint64_t chain;
    return WorldRotation(chain);
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = parent();
    // Dividing out the parent's rotation from the left leaves the local part. Normalizing keeps
    // rounding errors from building up over repeated turns.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
    MarkChanged();
}

// Gives the same number WorldMatrix reports, without computing a matrix.
uint64_t Transform::chainStamp() const {
    uint64_t newest = stamp_;
    for (const Transform* p = parent(); p; p = p->parent()) newest = std::max(newest, p->stamp_);
    return newest;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies per axis and ignores rotation: a parent at (2,1,1) and a child at (3,1,1) give
    // (6,1,1). Skew from rotated, unevenly scaled parents is not expressed.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 d, bool relativeToSelf) {
    // TransformDirection only rotates, so scale does not change the distance moved.
    SetPosition(position() + (relativeToSelf ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 euler, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(euler);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // the world rotation on the left, which turns about the world's axes.
        localRotation_ = (localRotation_ * q).normalized();
        MarkChanged();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, bool relativeToSelf) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeToSelf) {
        localRotation_ = (localRotation_ * q).normalized();
        MarkChanged();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int i) const {
    auto* c = gameObject()->GetChild(i);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    auto* c = gameObject()->FindChild(path);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int i) { gameObject()->SetSiblingIndex(i); }
void Transform::SetAsLastSibling() {
    auto* p = gameObject()->parent();
    // This object is already among the children, so the last index is the count minus one. A root
    // is left where it is.
    if (p) gameObject()->SetSiblingIndex(p->childCount() - 1);
}

Transform* Transform::root() const { return gameObject()->Root()->transform(); }

std::string Transform::Describe() const {
    std::ostringstream s;
    s << "pos=" << localPosition_;
    return s.str();
}

}  // namespace engine
