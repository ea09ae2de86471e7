#pragma once
// Ad placements by position, and the second stage of rewarded ads: once per frame it takes each
// reward flag a first-stage handler set, and raises the event whose handler grants the reward.
#include <string>

#include "engine/core/Component.h"
#include "platform/ADPosType.h"
#include "platform/PlatformType.h"

class ADCallManager : public engine::Component {
public:
    static std::string GetAdIDManager(ADPosType aDPosType, PlatformType platformType);
    static PlatformType GetCurrentPlatformType() { return currentPlatformType; }

    void Awake() override;
    void Update() override;

private:
    static std::string GetAdID_DefaultPlatform(ADPosType aDPosType);
    static std::string GetAdID_OppoPlatform(ADPosType) { return ""; }
    static std::string GetAdID_VivoPlatform(ADPosType) { return ""; }

    static inline PlatformType currentPlatformType = PlatformType::None;
};
