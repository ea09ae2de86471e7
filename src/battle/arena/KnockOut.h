#pragma once
// What the water and the catch wall do to whatever reaches them: kill credit, the kill feed, the
// ranking rows, the trace line, and the object's end.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class KnockOut {
public:
    // water: the water (splash, music switch) rather than the wall.
    static void Hit(engine::GameObject& obj, bool water, engine::Vector3 point);
};
