#pragma once
// Step 3: grow by eating stars, then push off the stronger car. "Enemy_2" cannot be moved until
// the car is big enough (three grades, or a ram while larger than 1.5); its fall passes the step.
#include "tutorial/guidance/IGuidanceStep.h"

class EatFoodGuidance : public IGuidanceStep {
public:
    EatFoodGuidance();
    void StateStart() override;
    void StateEnd() override;

    void UnLockEnemy2();

    bool isChangePlayerSpeed = true;

protected:
    int& LineIndex() override { return lineIndex; }

private:
    static inline int lineIndex = 0;
};
