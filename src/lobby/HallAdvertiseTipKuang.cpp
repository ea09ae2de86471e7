/*
 * Offers a gift of gold or diamonds for watching an ad. The currency comes from
 * AccountData::addMoneyTypeAD, set before opening; OnEnable draws the offer from it and Watch asks
 * the ad service to play. Watch itself pays nothing: the gift is added by the static callbacks
 * registered on the delegates in Start, which also raise and store the count that GiftsLeft
 * subtracts from the daily limit.
 */
#include "lobby/HallAdvertiseTipKuang.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "framework/panels/UIMgr.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"

using FrameWork::DelegateMgr;

namespace {
constexpr const char* kName = "HallAdvertiseTipKuang";
void Close() { UIMgr::Instance()->CloseUI(kName); }
}  // namespace

// A stored count above the limit gives 0, not a negative number that would show in the popup's
// text.
int HallAdvertiseTipKuang::GiftsLeft(int type) {
    int taken = type == 1 ? AccountData::addDialmondTimes : AccountData::addGoldTimes;
    return std::max(0, kDailyGifts - taken);
}

void HallAdvertiseTipKuang::AddGoldHallADCallBack() {
    // The count and the gold are stored in the same frame.
    ++AccountData::addGoldTimes;
    // The amount is the constant OnEnable shows, so the gift matches the offer.
    AccountData::ChangeGold(GameConst::getGoldNumPlayAD);
    engine::PlayerPrefs::SetInt("addGoldTimes", AccountData::addGoldTimes);
}

void HallAdvertiseTipKuang::AddDialmondHallADCallBack() {
    // Diamonds keep a count of their own, so using up one currency's gifts leaves the other's
    // untouched.
    ++AccountData::addDialmondTimes;
    AccountData::ChangeDiamond(GameConst::getDialmondNumPlayAD);
    engine::PlayerPrefs::SetInt("addDialmondTimes", AccountData::addDialmondTimes);
}

void HallAdvertiseTipKuang::Start() {
    auto* hub = DelegateMgr::Instance();
    // These handlers are added without an owner and use no instance, so they do not depend on this
    // popup staying alive. The emptiness tests keep a second popup from registering them again,
    // which would pay a gift twice.
    if (!hub->addGoldAdvertiseEndAD) hub->addGoldAdvertiseEndAD.Add([] { AccountData::receiveCallBackIsAddGold_HallPanel = true; });
    if (!hub->addDialmondAdvertiseEndAD)
        hub->addDialmondAdvertiseEndAD.Add([] { AccountData::receiveCallBackIsAddDialmond_HallPanel = true; });
    if (!hub->addGoldAdvertiseHallADCallBack) hub->addGoldAdvertiseHallADCallBack.Add([] { AddGoldHallADCallBack(); });
    if (!hub->addDialmondAdvertiseHallADCallBack) hub->addDialmondAdvertiseHallADCallBack.Add([] { AddDialmondHallADCallBack(); });
    if (backBtn) backBtn->onClick.AddListener(this, [this] { Back(); });
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { Back(); });
    if (advertiseBtn) advertiseBtn->onClick.AddListener(this, [this] { Watch(); });
}

void HallAdvertiseTipKuang::OnEnable() {
    // Reduced to 0 or 1, since it indexes allMoneyIcons below; a value other than 1 means gold.
    // The list needs both entries whenever moneyIcon is set.
    int type = AccountData::addMoneyTypeAD == 1 ? 1 : 0;
    if (moneyIcon) moneyIcon->sprite = allMoneyIcons[size_t(type)];
    if (numTxt) numTxt->SetText("x" + std::to_string(type == 1 ? GameConst::getDialmondNumPlayAD : GameConst::getGoldNumPlayAD));
    ShowHallCar(false);
    // Object names serve as text ids here, so renaming these objects changes what they show.
    for (engine::Text* t : {txtBox_08.get(), backTxt.get()})
        if (t) t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
    if (getTimesTipTxt)
        getTimesTipTxt->SetText(AccountData::FromLanguageSettingTxt(getTimesTipTxt->gameObject()->name()) + std::to_string(GiftsLeft(type)));
    // The language number picks the button's picture. One with no matching entry keeps the current
    // sprite.
    if (advertiseBtn && size_t(AccountData::language) < allAdvertiseSprites.size())
        if (auto* img = advertiseBtn->gameObject()->GetComponent<engine::Image>()) img->sprite = allAdvertiseSprites[size_t(AccountData::language)];
}

// Pairs with the hiding in OnEnable, so the car returns whichever way the popup closes.
void HallAdvertiseTipKuang::OnDisable() { ShowHallCar(true); }

void HallAdvertiseTipKuang::Watch() {
    int type = AccountData::addMoneyTypeAD == 1 ? 1 : 0;
    // Checked at the press, because gifts may have been taken since the popup was drawn. With none
    // left it shows a tip and closes without asking for an ad.
    if (GiftsLeft(type) <= 0) {
        FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt("tooltip_06"), 1);
        Close();
    } else {
        auto* hub = DelegateMgr::Instance();
        if (hub->playNewRewardAD)
            hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [] { Close(); });
        else
            engine::Log::Warn("HallAdvertiseTipKuang: no rewarded-ad service");
    }
    SoundMgr::Instance()->PlaySoundEffect("click");
}

void HallAdvertiseTipKuang::Back() {
    Close();
    auto* hub = DelegateMgr::Instance();
    // Leaves the hall as the current tab, with its highlight on and the task and garage panels
    // closed.
    hub->settingMenuShadowState.Invoke(0);
    SoundMgr::Instance()->PlaySoundEffect("click");
}
