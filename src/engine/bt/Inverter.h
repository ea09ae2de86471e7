#pragma once
#include "engine/bt/Decorator.h"

namespace engine::bt {

// Success for its child's failure and failure for its success.
class Inverter : public Decorator {
protected:
    TaskStatus Execute() override {
        if (childCount() == 0) return TaskStatus::Failure;
        TaskStatus s = RunChild(0);
        if (s == TaskStatus::Success) return TaskStatus::Failure;
        if (s == TaskStatus::Failure) return TaskStatus::Success;
        return s;
    }
};

}  // namespace engine::bt
