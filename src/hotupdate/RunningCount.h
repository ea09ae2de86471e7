#pragma once
// Counts a running routine for a busy() test: made at the routine's start, gone when it ends or
// is stopped. The count is shared, since a routine's frame may go after its behaviour.
#include <memory>

namespace FrameWork {

struct RunningCount {
    std::shared_ptr<int> n;
    explicit RunningCount(const std::shared_ptr<int>& c) : n(c) { ++*n; }
    ~RunningCount() { --*n; }
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;
};

}  // namespace FrameWork
