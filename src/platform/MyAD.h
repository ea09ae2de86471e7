#pragma once
// The ad stub of an earlier ad network: only Init does anything (it starts the permission
// requester), and no code calls it.
#include "engine/core/Component.h"

class MyAD : public engine::Component {
public:
    static inline engine::Ref<MyAD> myAD;

    void Awake() override {}
    void Start() override { myAD = this; }

    void Init();
    void LoadingAD() {}
    void DisposeAds() {}
    void ShowFullScreenAd() {}
    void LoadFullScreenAd() {}
    void ShowRewardAd() {}
    void ShowRewardAdStrongPanel() {}
    void ShowRewardAdEndPanel() {}
    void LoadRewardAd() {}
    void ListenGameTime() {}
};
