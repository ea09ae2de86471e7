#pragma once
// The ground under a point, as every part of the battle asks it: the ring objects a short ray
// down meets, and the ring number a hit belongs to.
#include <vector>

#include "engine/math/Vector.h"

namespace engine { class GameObject; }

// Every ground object under a point: a ray from 1 above it, 5 down, on the layers of the mask.
std::vector<engine::GameObject*> GroundHits(engine::Vector3 pos, int layerMask);
// The ring number a ground hit belongs to: "Racetrack<n>" in its name or its parent's, else 0.
int MapIndexOfHit(const engine::GameObject* hit);
