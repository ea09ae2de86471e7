#pragma once
// The callbacks an ad network's handler gives; no handler of the game derives from it yet.
class BaseAdHandler {
public:
    virtual ~BaseAdHandler() = default;
    virtual void OnAdLoaded() = 0;
    virtual void OnAdFailedToLoad() = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdFailedToShow() = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnAdisClick() = 0;
    virtual void OnAdSkipped() = 0;
    virtual void OnRewardUser() = 0;
};
