/*
 * Agreeing hides the box and notifies the host; the stored flag is written only when
 * AgreeCallbackFormJava runs. Refusing saves the preferences and quits, and both document buttons
 * share the check in Open.
 */
#include "framework/panels/MiHintBox.h"

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/host/JavaHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/AllSdkManager.h"

MiHintBox::MiHintBox() {
    // Start passes Invoke nothing but the name "ShowBg", so the two strings must stay equal.
    BindMethod("ShowBg", [this] { ShowBg(); });
    BindMethod("AgreeCallbackFormJava", [this](const std::string& t) { AgreeCallbackFormJava(t); });
}

void MiHintBox::Start() { Invoke("ShowBg", 0.3f); }

void MiHintBox::OnAgreeBtn() {
    if (bg) bg->SetActive(false);
    auto& host = engine::JavaHost::Current();
    std::string activity = host.MakeObject(AllSdkManager::kHostActivityClass);
    if (!activity.empty()) host.CallStatic(activity, "OnUserAgree", {});
}

void MiHintBox::OnRefuseBtn() {
    engine::PlayerPrefs::Save();  // nothing is lost when the game ends here
    engine::Application::Quit();
}

void MiHintBox::OnUserProtocolBtn() { Open(userProtocolUrl); }
void MiHintBox::OnPrivacyProtocolBtn() { Open(privacyProtocolUrl); }

void MiHintBox::Open(const std::string& url) {
    // A policy page only ever opens over a secure connection.
    if (url.rfind("https://", 0) != 0) {
        engine::Log::Warn("MiHintBox: not an https address, not opened: ", url);
        return;
    }
    engine::Application::OpenURL(url);
}

void MiHintBox::AgreeCallbackFormJava(const std::string&) { engine::PlayerPrefs::SetInt(kProtocolKey, 1); }
