/*
 * Goes on at current_ each tick, so finished children are not run again; without children it
 * succeeds.
 */
#include "engine/bt/Sequence.h"

namespace engine::bt {

TaskStatus Sequence::Execute() {
    while (current_ < childCount()) {
        TaskStatus s = RunChild(current_);
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Failure) return s;
        ++current_;
    }
    return TaskStatus::Success;
}

}  // namespace engine::bt
