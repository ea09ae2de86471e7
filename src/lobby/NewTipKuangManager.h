#pragma once
// A tip frame that its buttons open and close: one toggles it, the other hides it. Like the top
// bar's bubbles it also closes with every tip frame of the lobby (a tap on the hall, another
// bubble, a screen opening).
#include "engine/core/Component.h"

class NewTipKuangManager : public engine::MonoBehaviour {
public:
    void OpenTip();
    void CloseTip();

protected:
    void Awake() override;
    void OnDestroy() override;
};
