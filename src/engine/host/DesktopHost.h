#pragma once
// Stand-in for the phone's host on the desktop: logs every call (and traces it as
// "host CLASS.METHOD ARGS"), and behaves as the host's ad and analytics classes would where a
// player can see it: the exit asks first (a dialog with Quit and Cancel); a rewarded ad is a full-screen overlay that pays, is refused or fails as the
// ads mode says; interstitial and app-open ads show briefly; analytics events go to a log file.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/host/HostExitDialog.h"
#include "engine/host/JavaHost.h"

namespace engine {

class DesktopHost : public JavaHost {
public:
    // What a rewarded ad does: pays when closed after its countdown, is closed before it (the
    // answer is empty), or fails without showing (the empty answer in the next frame).
    enum class AdsMode { Grant, Refuse, Fail };
    static std::optional<AdsMode> ParseAdsMode(const std::string& text);

    std::string MakeObject(const std::string& className) override;
    void CallStatic(const std::string& handle, const std::string& method, const std::vector<std::string>& args) override;

    void SetAdsMode(AdsMode mode) { adsMode_ = mode; }
    AdsMode adsMode() const { return adsMode_; }
    // The scene object the host's ad classes answer (by method name), as the host is configured.
    void SetBridgeObject(std::string name) { bridgeObject_ = std::move(name); }
    // The scene object told when the player's consent is recorded.
    void SetConsentObject(std::string name) { consentObject_ = std::move(name); }
    // The id of the host's rewarded unit, the text a paid answer carries.
    static constexpr const char* kRewardPlacementId = "5f0e3c8a1b9d47e2a6c4f8b0d2e1a3c7";
    // The analytics log, one JSON object a line: {"time":…,"token":…[,"key":…,"value":…]}.
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    // The overlay on screen, or none.
    HostAdOverlay* overlay() const;
    // The exit dialog on screen, or none.
    HostExitDialog* exitDialog() const;

    // An answer to give when CLASS.METHOD is called (CLASS without its package): the host then
    // calls method on the scene object named objectName with arg.
    struct Answer {
        std::string objectName, method, arg;
    };
    void SetAnswer(const std::string& classMethod, Answer answer);
    void ClearAnswer(const std::string& classMethod);

    // Every call made so far, as "Class.Method arg1 arg2" (tests read it).
    const std::vector<std::string>& calls() const { return calls_; }

    // One JSON string literal of text (quotes, backslashes and control characters escaped).
    static std::string JsonString(const std::string& text);

private:
    void ShowExit();
    void ShowRewarded();
    void ShowShort(HostAdOverlay::Kind kind);
    void AppendAnalytics(const std::vector<std::string>& args);

    std::map<std::string, std::string> objects_;  // handle -> class name
    std::map<std::string, Answer> answers_;
    std::vector<std::string> calls_;
    int next_ = 1;
    AdsMode adsMode_ = AdsMode::Grant;
    std::string bridgeObject_ = "AllSdkManager";
    std::string consentObject_ = "MiHintBox";
    Ref<HostAdOverlay> overlay_;
    Ref<HostExitDialog> exitDialog_;
    bool analyticsFailed_ = false;
};

}  // namespace engine
