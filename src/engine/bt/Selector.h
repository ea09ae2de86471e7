#pragma once
#include "engine/bt/ParentTask.h"

namespace engine::bt {

// Tries its children in order: succeeds with the first that succeeds, fails when all failed.
class Selector : public ParentTask {
protected:
    TaskStatus Execute() override;
};

}  // namespace engine::bt
