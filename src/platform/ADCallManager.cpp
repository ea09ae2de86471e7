/*
 * Maps places in the game to ad placement ids, and passes on finished rewards once per frame.
 * Handlers elsewhere only raise a flag in AccountData; Update finds it, clears it and invokes the
 * matching hub event. The flags are the only link between the two stages, so a reward is granted
 * outside the call that reported the ad as watched.
 */
#include "platform/ADCallManager.h"

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "base/DelegateMgr.h"
#include "platform/ADPlacementIds.h"

namespace {

// Used for the debug log alone. The switch has no default, and a value outside the enumeration
// falls through to the empty name.
const char* PositionName(ADPosType p) {
    switch (p) {
        case ADPosType::AD_LoadingPanel_StartStrong: return "AD_LoadingPanel_StartStrong";
        case ADPosType::AD_EndPanel_GetGold: return "AD_EndPanel_GetGold";
        case ADPosType::AD_HallPanel_OpenBox: return "AD_HallPanel_OpenBox";
        case ADPosType::AD_HallPanel_OpenLimitBox: return "AD_HallPanel_OpenLimitBox";
        case ADPosType::AD_MenuPanel_GetGold: return "AD_MenuPanel_GetGold";
        case ADPosType::AD_MenuPanel_GetDiamond: return "AD_MenuPanel_GetDiamond";
        case ADPosType::AD_SkinPanel_GetCarDebris: return "AD_SkinPanel_GetCarDebris";
        case ADPosType::AD_HallPanel_GetRewardWin: return "AD_HallPanel_GetRewardWin";
        case ADPosType::AD_InsertAD: return "AD_InsertAD";
    }
    return "";
}

}  // namespace

// The two named platforms have lookups of their own, which return an empty id for every position.
// Any other platform, None included, uses the default table.
std::string ADCallManager::GetAdIDManager(ADPosType aDPosType, PlatformType platformType) {
    engine::Log::Debug(PositionName(aDPosType), "===========GetAdIDManager=====aDPosType=======");
    if (platformType == PlatformType::Oppo_Platform) return GetAdID_OppoPlatform(aDPosType);
    if (platformType == PlatformType::Vivo_Platform) return GetAdID_VivoPlatform(aDPosType);
    return GetAdID_DefaultPlatform(aDPosType);
}

// Each position has its own id, because ADSdkManager::OnRewardUser works back from the id to the
// event to raise. Swapping two ids here would send a reward to the wrong screen.
std::string ADCallManager::GetAdID_DefaultPlatform(ADPosType aDPosType) {
    using namespace ADPlacementIds;
    switch (aDPosType) {
        case ADPosType::AD_LoadingPanel_StartStrong: return forceRewardAD;
        case ADPosType::AD_EndPanel_GetGold: return resultGoldRewardAD;
        case ADPosType::AD_HallPanel_OpenBox: return boxLotteryRewardAD;
        case ADPosType::AD_HallPanel_OpenLimitBox: return limitBoxRewardAD;
        case ADPosType::AD_MenuPanel_GetGold: return getGoldRewardAD;
        case ADPosType::AD_MenuPanel_GetDiamond: return getDiamondRewardAD;
        case ADPosType::AD_SkinPanel_GetCarDebris: return carPieceRewardAD;
        case ADPosType::AD_HallPanel_GetRewardWin: return luckyBoxRewardAD;
        case ADPosType::AD_InsertAD: return ConstDefine::Insert_Ads_ID;
    }
    return "";  // a position outside the enumeration
}

void ADCallManager::Awake() {
    // Gives the profile code a function to call for the interstitial's id. It captures nothing, so
    // it stays valid after this component is gone.
    AccountData::insertADPlacement = [] { return GetAdIDManager(ADPosType::AD_InsertAD, PlatformType::None); };
}

void ADCallManager::Update() {
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Every flag set this frame is dispatched this frame, in this order.
    auto stage = [](bool& flag, auto& event) {
        if (!flag) return;
        // Any rewarded ad that is passed on also restarts the interstitial's counter.
        AccountData::gameTimes_InsertAD = 0;
        // Cleared before the event runs. If a handler sets the same flag again, that request
        // survives until the next frame; clearing afterwards would wipe it out.
        flag = false;
        // The flag is used up even when the event has no handler at this moment.
        if (event) event.Invoke();
    };
    // The order matters when one handler sets another's flag: a flag further down the list is
    // still served in this frame, one further up waits for the next.
    stage(AccountData::receiveCallBackIs_StrongPanel, hub->strongPanelEndAD);
    stage(AccountData::receiveCallBackIs_EndPanel, hub->endPanelADCallBack);
    stage(AccountData::receiveCallBackIs_HallPanel, hub->hallADCallBack);
    stage(AccountData::receiveCallBackIsAddGold_HallPanel, hub->addGoldAdvertiseHallADCallBack);
    stage(AccountData::receiveCallBackIsAddDialmond_HallPanel, hub->addDialmondAdvertiseHallADCallBack);
    stage(AccountData::getCarIconsSkinPanelEndADCallBack, hub->getCarIconsSkinPanelEndADCallBack);
    stage(AccountData::hallPanelRewardADCallBack, hub->hallPanelRewardADCallBack);
}
