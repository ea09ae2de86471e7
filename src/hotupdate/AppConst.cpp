/*
 * Supplies the updater's server address, its download limits and the folder of packaged files.
 */
#include "hotupdate/AppConst.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/device/Application.h"

namespace FrameWork {

namespace {
std::optional<std::string> gWebUrl;
}

const std::string& AppConst::WebUrl() {
    if (!gWebUrl) {
        // A non-empty variable overwrites BaseUrl itself, so it also wins over a BaseUrl set
        // before ResetWebUrl.
        if (const char* env = std::getenv("ARENA_UPDATE_URL"); env && *env) BaseUrl = env;
        // The version follows without a separator: version 1.2 ends the address in
        // "/AssetBundlesAndroid1.2".
        gWebUrl = BaseUrl + "/AssetBundlesAndroid" + engine::Application::version();
    }
    return *gWebUrl;
}

// References returned earlier by WebUrl are invalid after this.
void AppConst::ResetWebUrl() { gWebUrl.reset(); }

engine::WebRequestOptions AppConst::Download(std::size_t maxBytes, long deadlineMs) {
    engine::WebRequestOptions o;
    o.connectTimeoutMs = ConnectTimeoutMs;
    o.stallTimeoutMs = StallTimeoutMs;
    o.minBytesPerSecond = MinBytesPerSecond;
    o.rateWindowMs = RateWindowMs;
    o.deadlineMs = deadlineMs;
    o.maxBytes = maxBytes;
    return o;
}

std::string AppConst::StreamingAssetsPath() {
    if (!streamingAssetsOverride.empty()) return streamingAssetsOverride;
    std::error_code ec;
    // Resolves the running program's own path, so the result does not depend on the working
    // directory; the fallback does.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "assets/StreamingAssets";
    return (exe.parent_path() / "assets" / "StreamingAssets").string();
}

}  // namespace FrameWork
