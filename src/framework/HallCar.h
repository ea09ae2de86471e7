#pragma once
// The hall's car model shown or hidden at its usual place (depth 90, scale 2, raised 0.8, on its
// stand), as the lobby's and the garage's screens leave it. The hall listens and moves the model.
#include "base/DelegateMgr.h"

inline void ShowHallCar(bool shown) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->settingHallCarModeState.Invoke(shown, 90, 2, 0.8f, true);
}
