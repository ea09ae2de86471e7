#pragma once
// The limited-time box offer: after every third finished match without an offer, a box the lobby
// offers for ten minutes. End times are UTC seconds, so a change of time zone does not move them.
#include <cstdint>

#include "base/Singleton.h"

class LimitedTimeBoxData : public FrameWork::Singleton<LimitedTimeBoxData> {
public:
    static constexpr int activateGameCount = 3;
    static constexpr int activateTime = 600;

    int limitedTimeBox_GameCount = 0;
    int64_t limitedTimeBox_EndTime = 0;  // 0 before any offer
    bool limitedTimeBox_IsActive = false;

    LimitedTimeBoxData();

    // At each match end, after the result screen has opened.
    void LimitedTimeBox_finishGame();
    void LimitedTimeBox_setActive(bool active);
    // The offered box was taken.
    void LimitedTimeBox_open();
};
