/*
 * Keeps its place in current_ between ticks, so a Running child is continued without retrying
 * those before it.
 */
#include "engine/bt/Selector.h"

namespace engine::bt {

TaskStatus Selector::Execute() {
    while (current_ < childCount()) {
        TaskStatus s = RunChild(current_);
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Success) return s;
        ++current_;
    }
    return TaskStatus::Failure;
}

}  // namespace engine::bt
