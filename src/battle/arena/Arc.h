#pragma once
// The arc a thrown prop model or a launched car flies along.
#include "engine/math/Vector.h"

// One step of the arc: the point a share t further along the curve from `from` to `to` around
// their midpoint lowered by `lower`.
engine::Vector3 ArcStep(engine::Vector3 from, engine::Vector3 to, float lower, float t);
