/*
 * Stores target minus camera position once at the start, then subtracts it from the target's
 * position whenever following is on.
 */
#include "tutorial/MyGuidanceCameraFollow.h"

#include "tutorial/MyGuidenceScenceStaticData.h"

void MyGuidanceCameraFollow::Start() {
    if (target) offset = target->position() - transform()->position();
}

void MyGuidanceCameraFollow::LateUpdate() {
    if (target && MyGuidenceScenceStaticData::myGuidanceCameraIsFollow) transform()->SetPosition(target->position() - offset);
}
