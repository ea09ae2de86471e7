/*
 * Cycles an image through its sprites while enabled, starting from the first each time.
 */
#include "framework/effects/LoadAnim.h"

// Bound by name because InvokeRepeating and CancelInvoke find the step by that name.
void LoadAnim::Awake() { BindMethod("Step", [this] { Step(); }); }

void LoadAnim::Show() {
    if (curImage && index >= 0 && index < int(allSprites.size())) curImage->sprite = allSprites[std::size_t(index)];
}

void LoadAnim::OnEnable() {
    index = 0;
    Show();
    InvokeRepeating("Step", 0, timeDis);
}

void LoadAnim::OnDisable() {
    index = 0;
    CancelInvoke("Step");
}

void LoadAnim::Step() {
    if (allSprites.empty()) return;
    ++index;
    if (index >= int(allSprites.size())) index = 0;
    Show();
}
