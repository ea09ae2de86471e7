/*
 * Passes the answer to the update prompt on to the updater, then hides the prompt; a button left
 * unset is not wired.
 */
#include "hotupdate/StartUpTipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hotupdate/UpdateMgr.h"

namespace FrameWork {

void StartUpTipPanel::Awake() {
    if (confirm) confirm->onClick.AddListener(this, [this] { OnConfirm(); });
    if (cancel) cancel->onClick.AddListener(this, [this] { OnCancel(); });
}

void StartUpTipPanel::OnConfirm() {
    UpdateMgr::Instance()->StartLoadResource();
    gameObject()->SetActive(false);
}

void StartUpTipPanel::OnCancel() {
    // Sets the same flags as a finished update, without downloading.
    UpdateMgr::Instance()->OnResourceInited();
    gameObject()->SetActive(false);
}

}  // namespace FrameWork
