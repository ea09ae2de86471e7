#pragma once
#include "platform/ConstDefine.h"

// Placement ids of the ad account. The reward dispatch tells placements apart by these, so they
// must all differ.
namespace ADPlacementIds {
inline constexpr const char* limitBoxRewardAD = "3f1c9a7e52b04d6f8a1e7c3b9d2f4a60";
inline constexpr const char* getGoldRewardAD = "8b2e4d6f1a3c5e7090b1d2f3a4c5e6f7";
inline constexpr const char* getDiamondRewardAD = "c4a6e8f0b2d41638a5c7e9f1b3d5f708";
inline constexpr const char* forceRewardAD = "1d3f5b7a9c2e4068b0d2f4a6c8e0b2d4";
inline constexpr const char* resultGoldRewardAD = "e7c9a1b3d5f70826c4e6a8b0d2f4a6c8";
inline constexpr const char* carPieceRewardAD = "5a7c9e1b3d5f7092e4a6c8b0d2f4e6a8";
inline constexpr const char* luckyBoxRewardAD = "9e1b3d5f7a2c4e60b8d0f2a4c6e8b0d2";
inline constexpr const char* boxLotteryRewardAD = "2c4e6a8b0d1f3a57c9e1b3d5f7a9c1e3";
// The interstitial.
inline constexpr const char* Insert_Ads_ID = ConstDefine::Insert_Ads_ID;
}  // namespace ADPlacementIds
