#pragma once
// The guidance level's step machine: one current step; switching ends it and starts the next
// (switching to the running step restarts it).
#include "base/Singleton.h"

class IGuidanceStep;

class GuidenceStateControl : public FrameWork::Singleton<GuidenceStateControl> {
public:
    void SetState(IGuidanceStep* step);
    void StateUpdate();
    // Ends the current step and forgets it (its level is going away).
    void Clear();
    IGuidanceStep* mState = nullptr;
};
