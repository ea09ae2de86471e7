#pragma once
// Step 2: leave the sinking island. The bridge and the second island rise; then the first island
// turns red, a five-second countdown runs (held while a pausing bubble is open) and at zero the
// island lets go of what stands on it; reaching the second island's trigger passes the step.
#include <vector>

#include "engine/tween/Tween.h"
#include "tutorial/guidance/IGuidanceStep.h"

class LeaveDangerGuidance : public IGuidanceStep {
public:
    LeaveDangerGuidance();
    void StateStart() override;
    void StateUpdate() override;
    void StateEnd() override;

    int clockTime = 5;
    float leaveTimer = 0;
    bool isStartTimer = false;
    bool isFirst = false;
    // The rises and sinks of this step, stopped when it ends or starts again.
    static inline std::vector<engine::TweenHandle> dt;

protected:
    int& LineIndex() override { return lineIndex; }

private:
    void KillTweens();
    void OnRisen();
    static inline int lineIndex = 0;
};
