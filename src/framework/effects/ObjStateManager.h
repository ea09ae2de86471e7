#pragma once
// Hides (0) or destroys (1) its own object a fixed time after each activation, for effects
// that remove themselves.
#include "engine/core/Component.h"

class ObjStateManager : public engine::Component {
public:
    int stateType = 0;
    float time = 2;

    void Awake() override;
    void OnEnable() override { SettingState(stateType); }
    // A pending step of an earlier showing would cut the next one short: it ends here.
    void OnDisable() override { CancelInvoke(); }

    void SettingState(int stateTypeT);
    void SettingState_0();
    void SettingState_1();
};
