#pragma once
// Constants and settings of the hot-update layer.
#include <cstddef>
#include <string>

#include "engine/net/WebRequest.h"

namespace FrameWork {

class AppConst {
public:
    static constexpr const char* AssetDir = "StreamingAssets";  // the dependency manifest bundle
    static constexpr const char* TargetName = "AndroidRes";      // folder and manifest of downloaded bundles
    static constexpr const char* FileName = "files.txt";
    static constexpr const char* luaDir = "Lua";
    static constexpr const char* LuaTempDir = "TempLua";
    static constexpr const char* ExtName = ".asset";
    // Beside the list while an update's files are renamed into place (see SafeFiles::CommitStaged).
    static constexpr const char* CommitJournal = "files.txt.commit";

    // The update server's base address: a setting, read from ARENA_UPDATE_URL when set. Only https
    // is fetched (plain http only from a loopback address, as the tests' server is).
    static inline std::string BaseUrl = "https://update.invalid";
    // BaseUrl + "/AssetBundlesAndroid" + the application's version, made on first use.
    static const std::string& WebUrl();
    // Makes WebUrl again from BaseUrl (after a setting changed).
    static void ResetWebUrl();

    // Where the files packaged with the application lie (the first run copies them).
    static std::string StreamingAssetsPath();
    static inline std::string streamingAssetsOverride;

    // Download limits; tests shorten the timeouts. A download slower than MinBytesPerSecond over
    // RateWindowMs, or not done by its deadline, fails like any other.
    static inline long ConnectTimeoutMs = 10000;
    static inline long StallTimeoutMs = 15000;
    static inline std::size_t MinBytesPerSecond = 1024;
    static inline long RateWindowMs = 10000;
    static inline long ListDeadlineMs = 30000;
    static inline long FileDeadlineMs = 300000;
    static inline std::size_t MaxListBytes = 1u << 20;
    static inline std::size_t MaxDescBytes = 64u << 10;
    static inline std::size_t MaxFileBytes = 64u << 20;
    // The limits above for one download of at most maxBytes, due within deadlineMs.
    static engine::WebRequestOptions Download(std::size_t maxBytes, long deadlineMs);

    static inline std::string UserId = "";        // not used
    static inline int SocketPort = 0;             // not used
    static inline std::string SocketAddress = "";  // not used
};

}  // namespace FrameWork
