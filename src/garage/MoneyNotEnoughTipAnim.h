#pragma once
// Put on a child of a short tip: the next press anywhere takes the tip away.
#include "engine/core/Component.h"

class MoneyNotEnoughTipAnim : public engine::MonoBehaviour {
protected:
    void OnEnable() override;
    void Update() override;
};
