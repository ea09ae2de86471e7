#pragma once
#include "engine/bt/ParentTask.h"

namespace engine::bt {

// A parent of exactly one child; with none it fails.
class Decorator : public ParentTask {
public:
    int MaxChildren() const override { return 1; }
};

}  // namespace engine::bt
