#pragma once
// The places in the game that ask for an ad; 8 is the interstitial.
enum class ADPosType {
    AD_LoadingPanel_StartStrong = 0,
    AD_EndPanel_GetGold = 1,
    AD_HallPanel_OpenBox = 2,
    AD_HallPanel_OpenLimitBox = 3,
    AD_MenuPanel_GetGold = 4,
    AD_MenuPanel_GetDiamond = 5,
    AD_SkinPanel_GetCarDebris = 6,
    AD_HallPanel_GetRewardWin = 7,
    AD_InsertAD = 8,
};
