#pragma once
#include "engine/bt/Decorator.h"

namespace engine::bt {

// Runs its child again (one round per tick) until it succeeds, then succeeds.
class UntilSuccess : public Decorator {
protected:
    TaskStatus Execute() override {
        if (childCount() == 0) return TaskStatus::Failure;
        TaskStatus s = RunChild(0);
        return s == TaskStatus::Success ? s : TaskStatus::Running;
    }
};

}  // namespace engine::bt
