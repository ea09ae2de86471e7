/*
 * Gives each button that is set an empty click listener.
 */
#include "framework/MyTestAD.h"

void MyTestAD::Start() {
    if (loadAD) loadAD->onClick.AddListener(this, [] {});
    if (playAD) playAD->onClick.AddListener(this, [] {});
}
