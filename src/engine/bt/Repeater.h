#pragma once
#include "engine/bt/Decorator.h"

namespace engine::bt {

// Runs its child count times (or forever), one round per tick at most, then succeeds. With
// endOnFailure a failing round ends it with Failure.
class Repeater : public Decorator {
public:
    Repeater();
    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;
    int rounds() const { return rounds_; }

protected:
    void Begin() override;
    TaskStatus Execute() override;

private:
    int rounds_ = 0;
};

}  // namespace engine::bt
