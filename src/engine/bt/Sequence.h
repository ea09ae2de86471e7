#pragma once
#include "engine/bt/ParentTask.h"

namespace engine::bt {

// Runs its children in order: fails with the first that fails, succeeds when all succeeded.
class Sequence : public ParentTask {
protected:
    TaskStatus Execute() override;
};

}  // namespace engine::bt
