#pragma once
#include "engine/bt/Decorator.h"

namespace engine::bt {

// Runs its child again (one round per tick) until it fails, then fails.
class UntilFailure : public Decorator {
protected:
    TaskStatus Execute() override {
        if (childCount() == 0) return TaskStatus::Failure;
        TaskStatus s = RunChild(0);
        return s == TaskStatus::Failure ? s : TaskStatus::Running;
    }
};

}  // namespace engine::bt
