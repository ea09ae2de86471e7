/*
 * Turns the two buttons of the failure notice into calls on the updater and hides the notice
 * either way.
 */
#include "hotupdate/StartUpFailPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hotupdate/UpdateMgr.h"

namespace FrameWork {

void StartUpFailPanel::Awake() {
    if (retry) retry->onClick.AddListener(this, [this] { OnRetry(); });
    if (cancel) cancel->onClick.AddListener(this, [this] { OnCancel(); });
}

void StartUpFailPanel::OnRetry() {
    // Hidden before the update starts, so a failure raised during that call can show it again.
    gameObject()->SetActive(false);
    UpdateMgr::Instance()->StartLoadResource();
}

void StartUpFailPanel::OnCancel() {
    UpdateMgr::Instance()->OnResourceInited();
    gameObject()->SetActive(false);
}

}  // namespace FrameWork
