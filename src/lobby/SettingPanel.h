#pragma once
// Settings: the nickname, sound, music and the stored vibration switch, and the language. Every
// change is stored at once.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class SettingPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> backBtn, soundBtn, musicBtn, vibrationBtn;
    engine::Ref<engine::Text> titleTxt, nickName, nickNameTitletxt, soundTitleTxt, musicTitleTxt, vibrationTitleTxt, txtSetting_06;
    engine::Ref<engine::InputField> settingNickName;
    engine::Ref<engine::Dropdown> dropdownLanguage;

    void DrawTexts();
    void EndEdit(const std::string& text);
    void Back();
    void ChangeLanguage(int value);

    void OnEnable() override;
    void Start() override;

private:
    void Toggle(engine::Button* b, bool on);
};
