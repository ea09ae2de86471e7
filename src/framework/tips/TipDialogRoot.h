#pragma once
// The hall's division tip frame ("Dialog/TipDialogRoot/tipKuang"): shown, toggled and hidden
// through the hub's settingHallCarDwTipKuangState, its text following the language.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class TipDialogRoot : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> carDwTipKuang;
    engine::Ref<engine::Text> carDwTipTxt;
    int lastLanguage = 0;

    // 0 hides, 1 toggles, 2 shows; the text is rewritten on 1 and 2. Nothing without a frame.
    void SettingHallCarDwTipKuang(int state);
    // Rewrites the text when the language changed since it was last written.
    void UpdateTxtLanguage();

    // "_" in the text marks a line break.
    static std::string BreakLines(const std::string& text);

    void Start() override;
    void OnDestroy() override;

private:
    void SettingTxtLanguage();
    bool subscribed_ = false;
};
