#pragma once
// Constants of the ad mediation account. Only the interstitial's id is read; the account keys
// stay empty here, so no key of the account lives in the source (a build that needs them
// supplies them to the host, not to the game).
namespace ConstDefine {
inline constexpr const char* TopOnAppID = "";
inline constexpr const char* TopOnAppID_test = "";
inline constexpr const char* TopOnAppKey = "";
inline constexpr const char* TopOnAppKey_test = "";
inline constexpr const char* PlacementID = "";
inline constexpr const char* Channel = "";
inline constexpr const char* SubChannel = "";
inline constexpr const char* MapKey = "";
inline constexpr const char* MapValue = "";
inline constexpr const char* DataKey = "";
inline constexpr const char* DataValue = "";
inline constexpr const char* Test_Reward_Ads_ID = "";
inline constexpr const char* Reward_Ads_ID_1 = "";
inline constexpr const char* Reward_Ads_ID_2 = "";
inline constexpr const char* Reward_Ads_ID_3 = "";
inline constexpr const char* Reward_Ads_ID_4 = "";
inline constexpr const char* Reward_Ads_ID_5 = "";
inline constexpr const char* Reward_Ads_ID_6 = "";
inline constexpr const char* Reward_Ads_ID_7 = "";
inline constexpr const char* Reward_Ads_ID_8 = "";
inline constexpr const char* Insert_Ads_ID = "a1b2c3d4e5f607";
inline constexpr const char* Test_Insert_Ads_ID = "";
inline constexpr const char* Test_Banner_Ads_ID = "";
inline constexpr const char* appKey = "";
inline constexpr const char* channelId = "";
}  // namespace ConstDefine
