/*
 * Hands out a step's speech lines in their stored order, despite the method's name, and starts
 * over after the last.
 */
#include "tutorial/guidance/IGuidanceStep.h"

#include "tutorial/guidance/GuidenceStateControl.h"

GuidenceStateControl* IGuidanceStep::mController() const { return GuidenceStateControl::Instance(); }

std::string IGuidanceStep::RandomString() {
    if (dialogArray.empty()) return "";
    int& i = LineIndex();
    // With three lines the index goes 0, 1, 2, and the 3 left after the last line wraps to 0 here.
    if (i < 0 || i >= int(dialogArray.size())) i = 0;
    return dialogArray[size_t(i++)];
}
