/*
 * Plays the phone's host: a call comes in with an object handle, is resolved to a class name,
 * recorded, and then either answered from the configured table or routed to the ad, exit or
 * analytics code. Replies do not return to the caller; they are queued with PostAnswer and reach
 * scene objects when JavaHost delivers them. The ad overlay and the exit dialog are kept as
 * references and count as present only while they report themselves open.
 */
#include "engine/host/DesktopHost.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"

namespace engine {

// Matches the exact lower-case words; other text gives no mode, leaving the choice of a default to
// the caller.
std::optional<DesktopHost::AdsMode> DesktopHost::ParseAdsMode(const std::string& text) {
    if (text == "grant") return AdsMode::Grant;
    if (text == "refuse") return AdsMode::Refuse;
    if (text == "fail") return AdsMode::Fail;
    return std::nullopt;
}

// The counter only grows, so two objects of the same class get different handles, such as obj1 and
// obj2, and both stay mapped.
std::string DesktopHost::MakeObject(const std::string& className) {
    std::string handle = "obj" + std::to_string(next_++);
    objects_[handle] = className;
    return handle;
}

// Matching uses the class without its package: a handle made for "a.b.RewardAD" called with ShowAD
// gives the line "RewardAD.ShowAD". An unknown handle becomes class "?", which matches none of the
// built-in branches but is still recorded. Calls with no branch are just logged.
void DesktopHost::CallStatic(const std::string& handle, const std::string& method, const std::vector<std::string>& args) {
    auto it = objects_.find(handle);
    std::string cls = it == objects_.end() ? "?" : it->second;
    auto dot = cls.find_last_of('.');
    std::string shortName = dot == std::string::npos ? cls : cls.substr(dot + 1);
    std::string line = shortName + "." + method;
    std::string joined;
    for (auto& a : args) joined += (joined.empty() ? "" : " ") + a;
    calls_.push_back(joined.empty() ? line : line + " " + joined);
    Log::Info("host call ", cls, ".", method, "(", joined, ")");
    Trace::Emit("host", joined.empty() ? line : line + " " + joined);
    // The lookup key has no arguments, so one configured answer serves the method whatever it is
    // called with.
    if (auto a = answers_.find(line); a != answers_.end()) {
        PostAnswer(a->second.objectName, a->second.method, a->second.arg);
        return;  // a configured answer stands in for the ad classes' own behaviour
    }

    if (line == "RewardAD.ShowAD") ShowRewarded();
    else if (line == "InterstitialAD.ShowAD") ShowShort(HostAdOverlay::Kind::Interstitial);
    else if (line == "AppOpenAD.showAdIfReady") ShowShort(HostAdOverlay::Kind::AppOpen);
    else if (line == "GameActivity.OnUserAgree") PostAnswer(consentObject_, "AgreeCallbackFormJava", "");
    else if (line == "GameActivity.MiExit") ShowExit();
    else if (line == "AdjustAnalytics.SendEvent" || line == "AdjustAnalytics.SendEventWithParameter") AppendAnalytics(args);
}

// A closed overlay counts as none from the moment it is marked closed, even if the reference still
// points to it.
HostAdOverlay* DesktopHost::overlay() const {
    HostAdOverlay* o = overlay_.get();
    return o && o->isOpen() ? o : nullptr;
}

HostExitDialog* DesktopHost::exitDialog() const {
    HostExitDialog* d = exitDialog_.get();
    return d && d->isOpen() ? d : nullptr;
}

void DesktopHost::ShowExit() {
    if (exitDialog()) {
        Log::Info("host: the exit dialog is already on screen");
        return;
    }
    if (!World::CurrentOrNull()) return;  // no screen to ask on, and nothing to end
    exitDialog_ = HostExitDialog::Show();
}

// Each path ends in one reply, except when a rewarded ad is already up: that request adds no reply
// of its own.
void DesktopHost::ShowRewarded() {
    if (adsMode_ == AdsMode::Fail || !World::CurrentOrNull()) {
        PostAnswer(bridgeObject_, "OnRewardCallbackFromJava", "");
        return;
    }
    if (HostAdOverlay* shown = overlay()) {
        // The one on screen answers; the bridge pays the latest request with that answer.
        if (shown->kind() == HostAdOverlay::Kind::Rewarded) {
            Log::Info("host: a rewarded ad is already on screen");
            return;
        }
        // Closing runs the short ad's callback at once, so an app-open ad queues its hide message
        // before the rewarded overlay is built.
        shown->Close();  // a short ad gives way to the rewarded one
    }
    bool refuse = adsMode_ == AdsMode::Refuse;
    // The callback holds copies and not this host, so it still works if the host is replaced while
    // the ad is up, and it answers the object named when the ad was shown.
    std::string bridge = bridgeObject_;
    overlay_ = HostAdOverlay::Show(HostAdOverlay::Kind::Rewarded, refuse, [bridge, refuse](bool watched) {
        // The refuse test is needed besides watched: a player may leave a refused ad open past its
        // countdown, which makes watched true, yet the answer must stay empty.
        PostAnswer(bridge, "OnRewardCallbackFromJava", watched && !refuse ? kRewardPlacementId : "");
    });
}

void DesktopHost::ShowShort(HostAdOverlay::Kind kind) {
    if (overlay() || !World::CurrentOrNull()) {
        Log::Info("host: an ad is already on screen (or no screen); this one is not shown");
        return;
    }
    std::string bridge = bridgeObject_;
    bool appOpen = kind == HostAdOverlay::Kind::AppOpen;
    overlay_ = HostAdOverlay::Show(kind, false, [bridge, appOpen](bool) {
        if (appOpen) PostAnswer(bridge, "OnAppOpenHide", "");
    });
    // Queued after Show returns but still ahead of the hide message, since a fresh overlay has its
    // full two seconds left and cannot finish inside Show.
    if (appOpen) PostAnswer(bridge, "OnAppOpenShow", "");
}

std::string DesktopHost::JsonString(const std::string& text) {
    std::string out = "\"";
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and fall into the below-0x20 branch.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);  // UTF-8 passes through as it is
                }
        }
    }
    return out + "\"";
}

// The arguments are read by position as token, key and value. One argument gives time and token
// alone; two add the key, three the value as well, and further ones are ignored.
void DesktopHost::AppendAnalytics(const std::vector<std::string>& args) {
    DateTime now = DeviceClock::UtcNow();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, now.millisecond);
    std::string line = "{\"time\":" + JsonString(stamp) + ",\"token\":" + JsonString(args.empty() ? "" : args[0]);
    if (args.size() > 1) line += ",\"key\":" + JsonString(args[1]);
    if (args.size() > 2) line += ",\"value\":" + JsonString(args[2]);
    line += "}\n";

    std::string path = Application::persistentDataPath() + "/" + kAnalyticsFile;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Flushing here makes a failed write show in the stream state before the test below, which
    // therefore covers both opening and writing.
    if (out) out << line << std::flush;
    if (!out) {
        // The flag limits the error to one message per host; later events still try to write.
        if (!analyticsFailed_) Log::Error("analytics: cannot write ", path, "; events are not kept");
        analyticsFailed_ = true;
    }
}

void DesktopHost::SetAnswer(const std::string& classMethod, Answer answer) { answers_[classMethod] = std::move(answer); }
void DesktopHost::ClearAnswer(const std::string& classMethod) { answers_.erase(classMethod); }

}  // namespace engine
