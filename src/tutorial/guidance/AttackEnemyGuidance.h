#pragma once
// Step 1: ram the car ahead into the water. The car starts on the first island with the enemy
// twelve metres ahead; the enemy's fall passes the step.
#include "tutorial/guidance/IGuidanceStep.h"

class AttackEnemyGuidance : public IGuidanceStep {
public:
    AttackEnemyGuidance();
    void StateStart() override;
    void StateEnd() override;

    void HideEnemyArrow();
    void HideHandTip();

protected:
    int& LineIndex() override { return lineIndex; }

private:
    static inline int lineIndex = 0;
};
