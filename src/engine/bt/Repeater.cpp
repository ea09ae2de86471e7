/*
 * Counts finished rounds across ticks, while Decorator::Begin clears the child's result at each
 * new start.
 */
#include "engine/bt/Repeater.h"

namespace engine::bt {

Repeater::Repeater() {
    Parameter("count", count);
    Parameter("repeatForever", repeatForever);
    Parameter("endOnFailure", endOnFailure);
}

void Repeater::Begin() {
    Decorator::Begin();
    rounds_ = 0;
}

TaskStatus Repeater::Execute() {
    if (childCount() == 0) return TaskStatus::Failure;
    if (!repeatForever && count <= 0) return TaskStatus::Success;
    TaskStatus s = RunChild(0);
    if (s == TaskStatus::Running) return s;
    if (s == TaskStatus::Failure && endOnFailure) return s;
    // Failed rounds count too unless endOnFailure is set. With count 3, rounds 1 and 2 answer
    // Running and the third Success.
    ++rounds_;
    if (!repeatForever && rounds_ >= count) return TaskStatus::Success;
    return TaskStatus::Running;  // the next round starts next tick
}

}  // namespace engine::bt
