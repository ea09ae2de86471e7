#include "battle/props/MyRote.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MyRote::OnEnable() {
    // The all-zero rotation it starts from is no rotation at all: it reads as identity.
    if (!angleInit) transform()->SetLocalRotation(engine::Quaternion::identity());
    engine::Quaternion q = transform()->localRotation();
    vector3 = {q.x, q.y, q.z};
}

void MyRote::Update() {
    float d = -turnSpeed * engine::Time::deltaTime();
    if (rotateDir == 1) transform()->Rotate(engine::Vector3::up(), d, true);
    else if (rotateDir == 2) transform()->Rotate(engine::Vector3::forward(), d, true);
}
