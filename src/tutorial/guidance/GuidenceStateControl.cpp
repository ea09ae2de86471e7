/*
 * Passes the start, per-frame and end hooks to a single current step that it points to but doesn't
 * own.
 */
#include "tutorial/guidance/GuidenceStateControl.h"

#include "tutorial/guidance/IGuidanceStep.h"

void GuidenceStateControl::SetState(IGuidanceStep* step) {
    if (mState) mState->StateEnd();
    mState = step;
    if (mState) mState->StateStart();
}

void GuidenceStateControl::StateUpdate() {
    if (mState) mState->StateUpdate();
}

void GuidenceStateControl::Clear() {
    // Forgotten before its end hook runs, so that hook already sees no current step.
    IGuidanceStep* s = mState;
    mState = nullptr;
    if (s) s->StateEnd();
}
