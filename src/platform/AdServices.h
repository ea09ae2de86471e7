#pragma once
// The scene objects of ads and analytics that live from the first scene to the end of the run:
// the bridge (AllSdkManager), the ad front end (ADSdkManager) and the reward dispatcher
// (ADCallManager). A second call makes nothing new. The no-ad box is the framework's
// (NoADSTipsView::BuildPersistent), made right after.
class AdServices {
public:
    static void Create();
};
