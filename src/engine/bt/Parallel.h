#pragma once
#include "engine/bt/ParentTask.h"

namespace engine::bt {

// Runs all its children each tick. It ends by its rule: by default it fails as soon as one child
// fails and succeeds when all succeeded; successPolicy "One" succeeds with the first success,
// failurePolicy "All" fails only when all failed. Children still running when it ends are aborted.
class Parallel : public ParentTask {
public:
    enum Policy { One = 0, All = 1 };
    Parallel();
    bool CanResume() const override { return false; }
    int successPolicy = All;
    int failurePolicy = One;

protected:
    TaskStatus Execute() override;
};

}  // namespace engine::bt
