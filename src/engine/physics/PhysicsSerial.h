#pragma once
// Creation serials of bodies and colliders: the stable order of contact pairs and query results.
#include <cstdint>

namespace engine {

uint64_t NextPhysicsSerial();

}  // namespace engine
