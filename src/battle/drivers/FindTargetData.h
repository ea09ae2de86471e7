#pragma once
// One search result of the driver's decision: the target, its squared ground distance and, for
// a car, its place in the match's car list.
#include "engine/core/GameObject.h"

struct FindTargetData {
    engine::Ref<engine::GameObject> target;
    float distance = 0;
    int index = -1;
};
