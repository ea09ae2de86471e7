#pragma once
// The scene objects of ads and analytics that live from the first scene to the end of the run:
// the bridge (AllSdkManager), the ad front end (ADSdkManager), the reward dispatcher
// (ADCallManager) and the no-ad box (NoADSTipsPanel). A second call makes nothing new.
class AdServices {
public:
    static void Create();
};
