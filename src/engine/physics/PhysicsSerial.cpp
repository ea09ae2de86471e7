/*
 * Counts up from 1 for the whole process, leaving 0 to mean unset.
 */
#include "engine/physics/PhysicsSerial.h"

namespace engine {

uint64_t NextPhysicsSerial() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace engine
