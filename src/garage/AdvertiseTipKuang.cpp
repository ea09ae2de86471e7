/*
 * Offers fragments of the car being looked at in return for an ad. Opening the panel fixes the car
 * and fills in the texts; the button starts the ad or, with ads switched off, goes straight to the
 * flag that marks it as finished. The grant itself waits for the second hub event, which adds the
 * fragments, closes the panel and counts the view against the daily limit.
 */
#include "garage/AdvertiseTipKuang.h"

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "garage/CarStore.h"

namespace {
using FrameWork::Hub;
std::string Tx(const std::string& id) { return AccountData::FromLanguageSettingTxt(id); }
void Preview(bool shown) {
    Hub()->settingSkinPanelCarModeState.Invoke(shown);
}
}  // namespace

void AdvertiseTipKuang::Start() {
    for (auto* b : {backBtn.get(), closeBtn.get()})
        if (b) b->onClick.AddListener(this, [this] { Hide(); });
    if (advertiseBtn) advertiseBtn->onClick.AddListener(this, [this] { OnAdvertise(); });
    Hub()->getCarIconsSkinPanelEndAD.Add(this, [this] { PlayADCallBack(); });
    Hub()->getCarIconsSkinPanelEndADCallBack.Add(this, [this] { AsdPlayADCallBack(); });
}

void AdvertiseTipKuang::Hide() {
    Preview(true);
    gameObject()->SetActive(false);
}

void AdvertiseTipKuang::OnEnable() {
    if (carInfoShowParent) {
        carInfoShowParentState = carInfoShowParent->activeSelf();
        carInfoShowParent->SetActive(false);
    }
    int car = 0;
    CarStore::ParseCarName(AccountData::curLookupCarName, car);
    // The car is fixed at opening, so the grant goes to this one even if the looked-up name
    // changes while the ad runs.
    curCarIDIndex = car;
    if (carIcon && car >= 0 && car < int(allCarIcons.size())) carIcon->sprite = allCarIcons[size_t(car)];
    if (numTxt) numTxt->SetText("x" + std::to_string(GameConst::playADGetSkinCarIcons));
    if (getTimesTipTxt)
        getTimesTipTxt->SetText(Tx("box_09") + std::to_string(GameConst::watchADGetCarDebrisTimes - AccountData::watchADGetCarDebrisTimes));
    if (tipTxt_1) {
        int level = CarStore::Level(car);
        const auto* row = CarStore::Row(car);
        bool below = row && level < CarStore::MaxLevel(car);
        // The table is indexed by the current level, hence the check against the top level first.
        // If the row asks 50 at this level and 20 fragments are held, the text says 30.
        if (below) {
            int need = row->car_lv_exp[size_t(level)] - CarStore::Fragments(car);
            tipTxt_1->SetText(Tx("carlist_23") + std::to_string(need) + Tx("carlist_24"));
        }
        // carDebrisInfoShowState works for one opening: set to false beforehand it hides this
        // line, and it is true again right after.
        tipTxt_1->gameObject()->SetActive(below && AccountData::carDebrisInfoShowState);
    }
    AccountData::carDebrisInfoShowState = true;
    Preview(false);
}

void AdvertiseTipKuang::OnDisable() {
    // Puts the strip back as it was found, so one that was already hidden stays hidden.
    if (carInfoShowParent) carInfoShowParent->SetActive(carInfoShowParentState);
}

void AdvertiseTipKuang::OnAdvertise() {
    if (AccountData::watchADGetCarDebrisTimes < GameConst::watchADGetCarDebrisTimes) {
        // Both ways end in the same flag: here at once, after a played ad through PlayADCallBack.
        if (AccountData::closeADIs) AccountData::getCarIconsSkinPanelEndADCallBack = true;
        else if (AccountData::IsCanPlayAD() && Hub()->playNewRewardAD) Hub()->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, nullptr);
        else FrameWork::TipsMgr::Instance()->OpenTips(Tx("tooltip_05"), 0);
    } else {
        FrameWork::TipsMgr::Instance()->OpenTips(Tx("tooltip_06"), 1);
    }
    SoundMgr::Instance()->PlaySoundEffect("click");
}

void AdvertiseTipKuang::PlayADCallBack() { AccountData::getCarIconsSkinPanelEndADCallBack = true; }

void AdvertiseTipKuang::AsdPlayADCallBack() {
    CarStore::AddFragments(curCarIDIndex, GameConst::playADGetSkinCarIcons);
    Hub()->updateSkinPanel.Invoke();
    Preview(true);
    gameObject()->SetActive(false);
    AccountData::watchADGetCarDebrisTimes++;
    engine::PlayerPrefs::SetInt(DataSaveKeyValues::watchADGetCarDebrisTimes, AccountData::watchADGetCarDebrisTimes);
}
