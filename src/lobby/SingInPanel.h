#pragma once
// The seven-day sign-in: one box a calendar day for days 1 to 6 in order, the special chest on
// day 7, then a new cycle. Each claim is stored in the frame it is made, before the box draw opens.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class SingInPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<engine::Button>> allDayBtns;  // days 1..6
    engine::Ref<engine::Button> sevenDayBtn, getBtn;
    engine::Ref<engine::Text> getIcon;
    std::vector<std::string> getBtnSprites, sevenDayBtnSprites;
    engine::Ref<engine::Text> txtCommon_14, txtCommon_12;
    std::vector<engine::Ref<engine::Text>> allDayTitleTxt;
    std::array<int, 6> allBoxType{2, 2, 1, 1, 0, 0};
    std::string allSinginDataGet;

    void ClaimDay(int day);
    void ClaimSeven();
    void ClaimButton();
    void SevenDayButton();

    void OnEnable() override;
    void Start() override;

private:
    engine::GameObject* Child(int day, const std::string& name) const;  // day 1..7
    bool Shown(int day, const std::string& name) const;
    void SetShown(int day, const std::string& name, bool on);
    void Received();
    static void Toast(const std::string& id);
    static void OpenDraw(int kind);
};
