/*
 * Keeps the references, sprite paths and state that the car screen's methods share.
 * SkinView::Build adds this panel to the root object, creates the widgets and then writes them
 * straight into the public fields, so the methods that touch a widget rely on Build having run
 * first. A widget that is replaced in Build must be stored here again.
 */
#pragma once
// The car screen ("SkinPanel"): one car over a spinning 3D preview with its name, level,
// fragments, stats, skill and division; the upgrade with fragments and gold; five skin pages that
// are bought with gold or diamonds and put to use.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "framework/panels/BaseUI.h"

namespace engine {
// Names are enough here because the fields only hold references. A source file that calls into a
// widget includes its full header, as SkinView.cpp does.
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SkinPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> skinBackBtn, closeBtn, bgBtn;
    // These are resource paths, told apart only by position. Build writes two for
    // upLevelBtnSprites, three for useBtnSprites and ten for carDebrisSprites, so an index must
    // stay inside those sizes and the order must not change on one side alone.
    std::vector<std::string> unLockGoldSprites, allSkillIconSprites, allPageSprite, upLevelBtnSprites, useBtnSprites, carDebrisSprites;
    engine::Ref<engine::Text> carNameTxt, carSkillTipTitle;
    engine::Ref<engine::GameObject> unlockTip;
    std::vector<engine::Ref<engine::GameObject>> allTipObj;
    std::vector<engine::Ref<engine::Image>> allPageImages;
    engine::Ref<engine::Button> upLevelBtn, useBtn, skinLeftBtn, skinRightBtn;
    engine::Ref<engine::GameObject> upSpeedBG, upImpactBG, upResistanceBG, skillBG, skillUpTipKuang;
    engine::Ref<engine::GameObject> carLevelParent, carDwParent, getCarTip, advertiseTipKuang;
    engine::Ref<engine::Text> titleGarage_01, upLevelTxtUpgrade_01, tipUseTxt;
    engine::Ref<engine::GameObject> carInfoShowParent, lockIcon, unLockSkinTipKuang;
    engine::Ref<engine::Button> skinBuyBtn;
    engine::Ref<engine::GameObject> skinCarModel, skinCamera, skinUpLevelEff;
    engine::Ref<engine::Button> yinDao_upLevelBtn, yinDao_useBtn;
    engine::Ref<engine::Image> carDebrisIcon;
    engine::Ref<engine::Text> carDebrisNumTxt, lockGoldTxt;

    int materialIndex = 0;
    int carIDIndex = 0;
    bool carState = false;  // true: the car shown is not owned
    std::string skinState;
    // A dark grey: 0.28235295 is 72 / 255 on red, green and blue, with full alpha.
    engine::Color carLockColor{0.28235295f, 0.28235295f, 0.28235295f, 1};
    engine::Color carUnLockColor = engine::Color::white();
    // Ends in a slash so that a child's name can be appended directly.
    std::string xinShouYinDaoPath = "Dialog/TipDialogRoot/XinShouYinDao/";

    void InitPanel();
    void InitTextLanguage();
    void CloseAllTip(const std::string& tipKuangName);
    void SettingCarState_Locking();
    void SettingCarState_UnLocking();
    void UpdateCarDwInfo();
    void SettingUpLevelBtnState();
    void UpLevelTipAnim();
    bool GetUplevelResult();
    void CarLevel();
    void ToBack(bool backMain);
    void SettingCarModeState(bool shown);
    void SettingAdvertiseTipKuangState(bool shown);
    void UpdateCarSkinInfoShow(int k);
    void LookUpSkin(int k);
    void UpdatePageIcon(int k);
    void SettingSwitchSkinBtnState();
    void BuySkin(int k);

    // Button actions.
    void OnUpLevel();
    void OnYinDaoUpLevel();
    void OnDebrisBar();
    void OnUse();
    void OnYinDaoUse();
    void OnLeft();
    void OnRight();
    void OnBuy();
    void OnBuyYes();
    void OnBuyNo();

    // Stat and bonus numbers as the screen writes them.
    static std::string Number(float v);
    static std::string Bonus(float v);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PrepareModel();
    void TurnPage(int step);
    void StatRows(float speedNow, float impactNow, float resistanceNow, bool withGain);
    void SkillTexts(int level, bool locked);
    void SetTint(engine::Color c);
    void ShowOffer();
    bool UseSelected();
    bool started_ = false;
    std::string shownCar_;
};
