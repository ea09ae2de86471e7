/*
 * Runs a countdown as a coroutine tied to the object's active state: enabling starts it from the
 * first label, disabling stops it.
 */
#include "tutorial/MyGuidanceUpdateTimerImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"

void MyGuidanceUpdateTimerImage::Awake() {
    if (auto* g = gameObject()->FindChild("TimerTxt")) curTimerImage = g->GetComponent<engine::Text>();
}

void MyGuidanceUpdateTimerImage::OnEnable() {
    Show(0);
    run_ = StartCoroutine(Run());
}

void MyGuidanceUpdateTimerImage::OnDisable() { StopCoroutine(run_); }

void MyGuidanceUpdateTimerImage::Show(int index) {
    curTimerImageIndex = index;
    if (curTimerImage && index >= 0 && index < int(allTimerSprites.size())) curTimerImage->SetText(allTimerSprites[size_t(index)]);
}

// With three labels they show at 0, 1 and 2 seconds, and the island sinks at 3.
engine::Routine MyGuidanceUpdateTimerImage::Run() {
    for (int i = 1; i < int(allTimerSprites.size()); ++i) {
        co_await engine::WaitForSeconds(1);
        Show(i);
    }
    co_await engine::WaitForSeconds(1);
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Raised before hiding, because hiding the object runs OnDisable, which stops this very
    // routine.
    hub->myGuidanceRacetrack0DownAnim.Invoke();
    gameObject()->SetActive(false);
}
