/*
 * Runs one prize offer. Opening the panel draws a car or a skin, stands its model in the garage's
 * model area and then brings in the caption and buttons. The prize is held in curGetCarID, curSkin
 * and curSkinState; the watch button grants nothing itself, since the grant arrives through a hub
 * event that reads those fields. OnEnable and OnDisable work as a pair: the lobby state changed by
 * the first is put back by the second.
 */
#include "garage/WatchADGetCarOrSkinPanel.h"

#include <algorithm>
#include <vector>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "framework/panels/UIMgr.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "garage/BoxDraw.h"
#include "garage/CarStore.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageModels.h"
#include "platform/ADCallManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
std::string Tx(const std::string& id) { return AccountData::FromLanguageSettingTxt(id); }
constexpr const char* kName = "WatchADGetCarOrSkinPanel";
}  // namespace

void WatchADGetCarOrSkinPanel::Start() {
    if (watchADBtn)
        watchADBtn->onClick.AddListener(this, [this] {
            // When closeADIs is set no ad is invoked: the flag that HallPanelRewardADCallBackIs
            // raises is raised here directly, and the panel closes.
            if (AccountData::closeADIs) {
                AccountData::hallPanelRewardADCallBack = true;
                CloseSelf();
            } else if (AccountData::IsCanPlayAD() && Hub()->playNewRewardAD) {
                engine::Log::Debug("幸运奖广告");
                // The callback closes the panel by name and captures no this, so it does not
                // depend on the panel still existing when the ad ends.
                Hub()->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [] { UIMgr::Instance()->CloseUI(kName); });
            } else {
                FrameWork::TipsMgr::Instance()->OpenTips(Tx("tooltip_05"), 0);
            }
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    if (backBtn) backBtn->onClick.AddListener(this, [this] { CloseSelf(); });
    // Added in Start rather than OnEnable, so opening the same panel again does not add the
    // handlers a second time.
    Hub()->hallPanelRewardADCallBack.Add(this, [this] { RewardADCallBack(); });
    Hub()->hallPanelRewardADCallBackIs.Add(this, [this] { HallPanelRewardADCallBackIs(); });
}

void WatchADGetCarOrSkinPanel::CloseSelf() { UIMgr::Instance()->CloseUI(kName); }

void WatchADGetCarOrSkinPanel::OnEnable() {
    FindModelArea();
    curGetCarID = -1;
    curSkinState.clear();
    curSkin = -1;
    AccountData::menuIsCanClick = false;
    // The lobby's panel index is kept here and reads -1 while the offer is open. The save must
    // come before the overwrite, or OnDisable would put back -1.
    curPanelIndex = AccountData::curPanelIndex;
    AccountData::curPanelIndex = -1;
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_GetRewardWin, PlatformType::None);
    ShowCarOrSkin(BoxDraw::Between(1, 100));
}

// Clears the last prize before drawing. RewardADCallBack tells a skin from a car by whether
// curSkinState is empty, so a leftover string would turn a car prize into a skin grant.
void WatchADGetCarOrSkinPanel::ShowCarOrSkin(int r) {
    curGetCarID = -1;
    curSkinState.clear();
    curSkin = -1;
    modelCar_ = -1;
    // A draw of 19 still gives a car; 20 is the first that gives a skin.
    if (r < 20) ShowCarMode();
    else ShowCarSkinMode();
}

// Fills in just the references still unset, so it can be called again each frame until the model
// area exists.
void WatchADGetCarOrSkinPanel::FindModelArea() {
    if (GameObject* group = GarageModelArea::Prepare()) {
        if (!hallRewardCarCreatPoint) hallRewardCarCreatPoint = group->FindChild("hallRewardCarCreatPoint");
        if (!curCamera) curCamera = group->FindChild("BoxModelCamera");
    }
}

// Notes the car and skin before creating anything, so that Update can repeat the request once the
// creation point is found. The previous model is destroyed first, so two prizes do not stand on
// the same spot.
void WatchADGetCarOrSkinPanel::MakeModel(int car, int skin) {
    if (curCarMode) engine::Object::Destroy(curCarMode.get());
    curCarMode = nullptr;
    modelCar_ = car;
    modelSkin_ = skin;
    GameObject* model = GarageModels::PrizeAt(hallRewardCarCreatPoint.get(), car, skin);
    if (!model) return;
    // Starting from zero lets the model grow to full size over one second.
    model->transform()->SetLocalScale(Vector3::zero());
    engine::Tweens::DOScale(model->transform(), 1.0f, 1.0f);
    curCarMode = model;
    if (curCamera) curCamera->SetActive(true);
}

void WatchADGetCarOrSkinPanel::Update() {
    // Back from a match the offer can open before the lobby scene is there: the prize stands in
    // the model area once it exists, and the hall's car, built later, stays out of its way.
    if (!curCarMode && modelCar_ >= 0 && !hallRewardCarCreatPoint) {
        FindModelArea();
        // Once the point is found the condition above stays false, so this late attempt is made
        // once and not every frame.
        if (hallRewardCarCreatPoint) MakeModel(modelCar_, modelSkin_);
    }
    if (!curCarMode) return;
    // Searched by name each frame because the hall's car may appear after ShowHallCar(false) was
    // called. With playerCurCarIndex 3 the name is "ModelGroup/HallCar_3".
    if (GameObject* car = GameObject::Find("ModelGroup/HallCar_" + std::to_string(AccountData::playerCurCarIndex)); car && car->activeSelf())
        ShowHallCar(false);
}

void WatchADGetCarOrSkinPanel::ShowCarMode() {
    ShowHallCar(false);
    std::vector<int> candidates;
    for (int c = 1; c <= 8; ++c)
        if (!CarStore::StoredOwned(c)) candidates.push_back(c);
    // With cars 1 to 8 all owned, a car draw becomes a skin draw instead of an empty offer.
    if (candidates.empty()) {
        ShowCarSkinMode();
        return;
    }
    // Relies on Range leaving out its upper end: three candidates give index 0, 1 or 2.
    curGetCarID = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    MakeModel(curGetCarID, 0);
    Present(Tx("box_13") + "（" + CarStore::DisplayName(curGetCarID) + "）");
}

void WatchADGetCarOrSkinPanel::ShowCarSkinMode() {
    ShowHallCar(false);
    const auto candidates = CarStore::SkinsToWin(true);
    // This can run inside OnEnable, so the close goes through Invoke instead of happening while
    // the panel is still opening. curGetCarID stays -1, so a reward event grants nothing.
    if (candidates.empty()) {
        // Nothing left to win: gone as soon as it is shown.
        Invoke("CloseSelf", 0, [this] { CloseSelf(); });
        return;
    }
    CarStore::SkinSlot p = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    curSkinState = CarStore::Skins(p.car);
    // Marks the prize in a copy; nothing is stored yet. A string "1000" with p.skin 2 becomes
    // "1010". The grant later needs this string just to be non-empty, as it reads the owned skins
    // afresh.
    curSkinState[size_t(p.skin)] = '1';
    curGetCarID = p.car;
    curSkin = p.skin;
    MakeModel(p.car, p.skin);
    Present(Tx("box_14") + "（" + CarStore::DisplayName(p.car) + "）");
}

void WatchADGetCarOrSkinPanel::Present(const std::string& caption) {
    if (watchADBtn) watchADBtn->gameObject()->SetActive(false);
    if (backBtn) backBtn->gameObject()->SetActive(false);
    if (rewardTipInfo) rewardTipInfo->SetText(caption);
    // The tweens can outlast the panel, so their callbacks hold this reference and test it before
    // touching a widget.
    engine::Ref<WatchADGetCarOrSkinPanel> self(this);
    auto showButtons = [self] {
        if (!self) return;
        if (self->watchADBtn) {
            engine::Transform* t = self->watchADBtn->transform();
            self->watchADBtn->gameObject()->SetActive(true);
            t->SetLocalScale(Vector3::zero());
            engine::Tweens::DOScale(t, 1.0f, 1.0f)->OnComplete([self] {
                if (self && self->backBtn) self->backBtn->gameObject()->SetActive(true);
            });
        }
    };
    // Without a frame there is no animation to wait for, so the buttons start at once.
    if (!lightBgKuang) {
        showButtons();
        return;
    }
    engine::Transform* t = lightBgKuang->transform();
    Vector3 s = Vector3::one();
    t->SetLocalScale(Vector3::zero());
    engine::Tweens::Sequence()
        ->Append(engine::Tweens::DOScale(t, 1.2f, 1.0f))
        ->Append(engine::Tweens::DOScale(t, s, 0.2f))
        ->AppendCallback(showButtons)
        ->SetTarget(t);
}

void WatchADGetCarOrSkinPanel::HallPanelRewardADCallBackIs() { AccountData::hallPanelRewardADCallBack = true; }

void WatchADGetCarOrSkinPanel::RewardADCallBack() {
    // No prize is pending: nothing was drawn, or it has been granted already.
    if (curGetCarID == -1) return;
    if (!curSkinState.empty()) {
        // The prize is added to the skins owned now: a skin bought while the ad played stays.
        std::string skins = CarStore::Skins(curGetCarID);
        skins[size_t(curSkin)] = '1';
        CarStore::SetSkins(curGetCarID, skins);
    } else {
        CarStore::SetOwned(curGetCarID);
        auto& list = AccountData::getNewCarListIndex;
        // A car already in the list is not entered twice.
        if (std::find(list.begin(), list.end(), curGetCarID) == list.end()) list.push_back(curGetCarID);
        AccountData::getNewCarIs = true;
        Hub()->unLockCar.Invoke();
        Hub()->skinTipAnim.Invoke(false);
    }
    // One grant per offer, whatever the host reports afterwards.
    curGetCarID = -1;
}

// Undoes what OnEnable and the model changed in the lobby. curGetCarID is left as it is, so a
// reward event that comes after closing can still find its prize while the panel object lives.
void WatchADGetCarOrSkinPanel::OnDisable() {
    AccountData::menuIsCanClick = true;
    AccountData::curPanelIndex = curPanelIndex;
    if (curCarMode) engine::Object::Destroy(curCarMode.get());
    curCarMode = nullptr;
    // Cancels a model request still waiting for the model area.
    modelCar_ = -1;
    if (curCamera) curCamera->SetActive(false);
    ShowHallCar(true);
}
