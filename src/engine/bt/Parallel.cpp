/*
 * Ticks the unfinished children and counts answers afresh each tick, with finished ones taken from
 * the results RunChild stored.
 */
#include "engine/bt/Parallel.h"

namespace engine::bt {

Parallel::Parallel() {
    Parameter("successPolicy", successPolicy, {"One", "All"});
    Parameter("failurePolicy", failurePolicy, {"One", "All"});
}

TaskStatus Parallel::Execute() {
    int successes = 0, failures = 0, running = 0;
    for (int i = 0; i < childCount(); ++i) {
        TaskStatus s = LastResult(i);
        // RunChild stores a Running child as Inactive, so this continues unfinished children and
        // does not start finished ones again.
        if (s == TaskStatus::Inactive) s = RunChild(i);  // not finished yet in this run
        if (s == TaskStatus::Success) ++successes;
        else if (s == TaskStatus::Failure) ++failures;
        else ++running;
    }
    TaskStatus result = TaskStatus::Running;
    // Failure is tested first: with both policies One, a success and a failure in the same tick
    // give Failure.
    if (failurePolicy == One && failures > 0) result = TaskStatus::Failure;
    else if (successPolicy == One && successes > 0) result = TaskStatus::Success;
    else if (running == 0)
        result = successes == childCount() && successes > 0 ? TaskStatus::Success : TaskStatus::Failure;
    if (result != TaskStatus::Running) AbortChildren();
    return result;
}

}  // namespace engine::bt
