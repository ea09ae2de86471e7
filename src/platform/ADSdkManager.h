#pragma once
// The ad front end: turns a screen's request (the playNewRewardAD event) into a rewarded ad of
// the bridge, and when the host pays, runs the first stage: the event of the placement, whose
// handler only sets a profile flag or closes a panel. The grant itself comes a frame later
// (ADCallManager).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/ADPlacementIds.h"

class ADSdkManager : public engine::Component {
public:
    static inline engine::Ref<ADSdkManager> Instance;

    // The placements, which the first stage tells apart by id.
    static inline const std::string limitBoxRewardAD = ADPlacementIds::limitBoxRewardAD;
    static inline const std::string getGoldRewardAD = ADPlacementIds::getGoldRewardAD;
    static inline const std::string getDiamondRewardAD = ADPlacementIds::getDiamondRewardAD;
    static inline const std::string forceRewardAD = ADPlacementIds::forceRewardAD;
    static inline const std::string resultGoldRewardAD = ADPlacementIds::resultGoldRewardAD;
    static inline const std::string carPieceRewardAD = ADPlacementIds::carPieceRewardAD;
    static inline const std::string luckyBoxRewardAD = ADPlacementIds::luckyBoxRewardAD;
    static inline const std::string boxLotteryRewardAD = ADPlacementIds::boxLotteryRewardAD;

    // The placement of the ad last requested.
    std::string curPlayAD;

    ADSdkManager();
    void Awake() override;
    void OnDestroy() override;
    void Start() override {}

    ADSdkManager* GetInstance();
    void InitADSdk() {}

    void ShowRewardAD(const std::string& adID, const std::function<void()>& callback);
    // The first stage, for curPlayAD.
    void OnRewardUser();

    // Calls of the host, by name.
    void ADCallbackFormJava(const std::string& adID);
    void LoginCallbackFormJava(const std::string& text);

    static void MiSDKInit();
    static void MiExit();

    // The last request has not been paid yet.
    bool rewardPending() const { return rewardPending_; }

private:
    // True (once) while the last request is unpaid; the one place a payment is admitted.
    bool TakePending();

    bool rewardPending_ = false;
};
