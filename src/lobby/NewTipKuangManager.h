#pragma once
// A tip frame that its buttons open and close: one toggles it, the other hides it.
#include "engine/core/Component.h"

class NewTipKuangManager : public engine::MonoBehaviour {
public:
    void OpenTip();
    void CloseTip();
};
