#pragma once
// Step 4: pick up the missile and fire it at the car out of reach on the third island. A missile
// box stands ahead of the car; firing brings a new one three seconds later; "Enemy_3"'s fall ends
// the level.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "tutorial/guidance/IGuidanceStep.h"

class UseSkillGuidance : public IGuidanceStep {
public:
    UseSkillGuidance();
    void StateStart() override;
    void StateUpdate() override;
    void StateEnd() override;

    void ResetSkill(bool isCanCreate);

    engine::Vector3 SkillPos{0, 1.5f, 5};
    float createTime = 3;
    float createTimer = 0;
    bool isCreate = false;
    engine::Ref<engine::GameObject> SkillGo;

protected:
    int& LineIndex() override { return lineIndex; }

private:
    void CreateBox();
    void OnRisen();
    bool linesDropped_ = false;
    static inline int lineIndex = 0;
};
