// The world pose a transform keeps between changes must be what a fresh walk up its parents gives,
// to the bit, after every kind of change anywhere in the chain.
#include <cstring>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Uses only the local position, rotation and scale of each level, never a world getter, so a stale
// kept pose cannot leak into the expected value. The order of the products matters: floating-point
// multiplication is not associative, so grouping the chain another way could change the last bits
// and fail SameBits.
Matrix4x4 FreshWorld(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const Transform* p = t->parent();
    return p ? FreshWorld(p) * local : local;
}

// Multiplies the local rotations from the root down instead of taking a rotation out of the world
// matrix, which the uneven scale on the middle level would distort.
Quaternion FreshRotation(const Transform* t) {
    const Transform* p = t->parent();
    return p ? FreshRotation(p) * t->localRotation() : t->localRotation();
}

// Compares storage, not values: 0.0f and -0.0f count as different, while two NaNs with the same
// bits count as equal. T must have no padding, because padding bytes would be compared too.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Checks each world getter of one transform against values rebuilt from the local ones. The trace
// puts the name of the change into each failure message.
void ExpectFresh(const Transform* t, const std::string& after) {
    SCOPED_TRACE(after);
    Matrix4x4 world = FreshWorld(t);
    EXPECT_TRUE(SameBits(t->localToWorldMatrix(), world));
    EXPECT_TRUE(SameBits(t->worldToLocalMatrix(), world.inverse()));
    EXPECT_TRUE(SameBits(t->rotation(), FreshRotation(t)));
    const Transform* p = t->parent();
    // The position is expected from the parent's matrix applied to the local position, not from
    // the last column of the full product, since the two ways can round differently.
    Vector3 position = p ? FreshWorld(p).MultiplyPoint3x4(t->localPosition()) : t->localPosition();
    EXPECT_TRUE(SameBits(t->position(), position));
}

}  // namespace

class TransformCache : public WorldTest {};

TEST_F(TransformCache, FollowsEveryChangeInTheChain) {
    auto* root = GameObject::Create("root");
    auto* other = GameObject::Create("other");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    root->transform()->SetLocalPosition({1, 2, 3});
    root->transform()->SetLocalEulerAngles({10, 20, 30});
    mid->transform()->SetLocalScale({2, 0.5f, 1.5f});
    mid->transform()->SetLocalPosition({-4, 0.25f, 7});
    leaf->transform()->SetLocalPosition({0.3f, -1, 2});
    leaf->transform()->SetLocalEulerAngles({0, 45, 0});
    other->transform()->SetLocalEulerAngles({0, -70, 5});
    other->transform()->SetLocalPosition({9, 9, -9});

    struct Change {
        const char* name;
        // Each action asks its object for transform() when it runs. A Transform pointer taken
        // beforehand would not do, since one of the changes replaces the middle's transform with a
        // rect.
        std::function<void()> apply;
    };
    // The order is part of the test, as each change starts from what the earlier ones left. "That
    // other root moved" reaches the leaf only because the middle was put under it one step before,
    // and the anchor move needs the rect added just above it.
    const Change changes[] = {
        {"root moved", [&] { root->transform()->SetLocalPosition({5, -1, 0.5f}); }},
        {"root turned", [&] { root->transform()->Rotate({0, 33, 0}); }},
        {"middle scaled", [&] { mid->transform()->SetLocalScale({1, 3, 1}); }},
        {"middle set in world space", [&] { mid->transform()->SetPosition({0, 10, 0}); }},
        {"middle's world rotation set", [&] { mid->transform()->SetRotation(Quaternion::Euler(5, 6, 7)); }},
        {"leaf moved", [&] { leaf->transform()->Translate({1, 0, 0}); }},
        {"middle under another root, world pose kept", [&] { mid->SetParent(other, true); }},
        {"that other root moved", [&] { other->transform()->SetLocalPosition({-2, 0, 4}); }},
        {"leaf under the root directly, local values kept", [&] { leaf->SetParent(root, false); }},
        {"leaf back under middle", [&] { leaf->SetParent(mid, false); }},
        {"middle's transform replaced by a rect", [&] { mid->AddComponent<RectTransform>(); }},
        {"the rect moved by its anchors", [&] { static_cast<RectTransform*>(mid->transform())->SetAnchoredPosition({30, -12}); }},
        {"middle made a root", [&] { mid->SetParent(nullptr, true); }},
    };
    ExpectFresh(leaf->transform(), "built");
    for (auto& c : changes) {
        // Read first, so each level holds a pose from before the change.
        (void)leaf->transform()->localToWorldMatrix();
        (void)leaf->transform()->worldToLocalMatrix();
        (void)leaf->transform()->rotation();
        c.apply();
        ExpectFresh(leaf->transform(), c.name);
        // The middle is checked on its own because the leaf does not always hang below it: after
        // the move directly under the root, the leaf's chain no longer passes through the middle.
        ExpectFresh(mid->transform(), c.name);
    }
}

TEST_F(TransformCache, CameraViewAndMainCameraFollowChanges) {
    auto* rig = GameObject::Create("rig");
    auto* a = GameObject::Create("a", rig);
    auto* b = GameObject::Create("b");
    auto* ca = a->AddComponent<Camera>();
    auto* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    b->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cb);
    // This camera was added first but tagged last, so the order of tagging does not decide which
    // one is main.
    a->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), ca);  // the first enabled one
    ca->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cb);
    ca->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), cb);
    a->SetActive(true);
    b->SetTag("Untagged");
    // By now b has lost its tag, so once a frame has passed and this object is gone, no camera
    // qualifies.
    Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);

    auto* c = GameObject::Create("c", rig);
    auto* cc = c->AddComponent<Camera>();
    // The expected view is the inverse of the world pose with a scale of one, so scale in the
    // chain must not enter the camera's matrix.
    auto fresh = [&] {
        Transform* t = c->transform();
        return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    };
    // This first read gives the camera a view from before the first move. Each later check does
    // the same for the move after it, first for the parent's changes and then for the camera's
    // own.
    EXPECT_TRUE(SameBits(cc->worldToCameraMatrix(), fresh()));
    rig->transform()->SetLocalPosition({0, 5, -3});
    EXPECT_TRUE(SameBits(cc->worldToCameraMatrix(), fresh()));
    rig->transform()->Rotate({20, 0, 0});
    EXPECT_TRUE(SameBits(cc->worldToCameraMatrix(), fresh()));
    c->transform()->SetLocalPosition({1, 1, 1});
    EXPECT_TRUE(SameBits(cc->worldToCameraMatrix(), fresh()));
}
