/*
 * Drives the start-up screen from two sources: its own text request for the description, polled
 * each frame, and the updater's notifications, which show the update areas and fill in the
 * progress. Listening follows enable and disable, but the updater is only known once Awake has
 * run, so Listen accepts being called too early or twice.
 */
#include "hotupdate/StartUpPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/UpdateMgr.h"

namespace FrameWork {

using engine::Log;

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

std::string StartUpPanel::ProgressText(const std::string& file, float progress) {
    char pct[32];
    // A progress of 0.4567 gives "45.7".
    std::snprintf(pct, sizeof pct, "%.1f", double(progress) * 100.0);
    return "正在下载:" + file + " " + pct + "%";
}

void StartUpPanel::Awake() {
    Show(updateInfo, false);
    Show(updateTip, false);
    Show(updateFail, false);
    if (desc) desc->gameObject()->SetActive(false);
    gameMgr = UpdateMgr::Instance();
    if (isActiveAndEnabled()) Listen(true);  // OnEnable ran before the updater was taken
}

void StartUpPanel::Start() {
    engine::WebRequestOptions o;
    o.connectTimeoutMs = AppConst::ConnectTimeoutMs;
    o.stallTimeoutMs = AppConst::StallTimeoutMs;
    o.maxBytes = AppConst::MaxDescBytes;
    descWWW_ = engine::WebRequest::Get(AppConst::WebUrl() + "/desc.txt", o);
}

void StartUpPanel::Update() {
    if (!descWWW_ || !descWWW_->isDone()) return;
    if (descWWW_->error().empty() && desc) {
        desc->gameObject()->SetActive(true);
        desc->SetText(descWWW_->text());
    } else if (!descWWW_->error().empty()) {
        Log::Warn("update description: ", descWWW_->error());
    }
    // Dropping the request makes later frames return at the top, so its result is handled once.
    descWWW_.reset();
}

void StartUpPanel::OnEnable() { Listen(true); }
void StartUpPanel::OnDisable() { Listen(false); }

void StartUpPanel::Listen(bool on) {
    UpdateMgr* mgr = gameMgr.get();
    // Without an updater nothing is recorded, so the later call from Awake still registers;
    // listening_ keeps a listener from being added twice.
    if (!mgr || on == listening_) return;
    listening_ = on;
    if (on) {
        mgr->canUpdateNotify.Add(this, &StartUpPanel::UpdataCanUpdate);
        mgr->updateFileNotify.Add(this, &StartUpPanel::UpdateProgress);
        mgr->updateFailNotify.Add(this, &StartUpPanel::UpdateFail);
    } else {
        mgr->canUpdateNotify.Remove(this, &StartUpPanel::UpdataCanUpdate);
        mgr->updateFileNotify.Remove(this, &StartUpPanel::UpdateProgress);
        mgr->updateFailNotify.Remove(this, &StartUpPanel::UpdateFail);
    }
}

void StartUpPanel::UpdataCanUpdate(bool canUpdate) {
    // On false the areas stay hidden, and the updater ends start-up by itself a frame later.
    if (!canUpdate) return;
    Show(updateInfo, true);
    Show(updateTip, true);
}

void StartUpPanel::UpdateProgress(float progress, const std::string& file) {
    Log::Debug("====progrss==", progress, "====file==", file, "==");
    if (updateProgress) updateProgress->SetText(ProgressText(file, progress));
    if (progressImg) progressImg->SetFillAmount(progress);
}

void StartUpPanel::UpdateFail(const std::string& reason) {
    Show(updateFail, true);
    // Clears the last file's line, which would otherwise stay on screen with the notice.
    if (updateProgress) updateProgress->SetText("");
    if (failText) failText->SetText("为什么失败？！@！@#\n" + reason);
}

}  // namespace FrameWork
