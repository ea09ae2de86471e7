// Fuzz target: the update server's file list. Any input either parses into entries whose paths are
// safe and whose digests are 32 lowercase hex digits, or is rejected with a line number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/SafeFiles.h"
#include "hotupdate/FileList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto entries = FrameWork::FileList::Parse(text, error);
    if (!entries) {
        if (error.rfind("file list line ", 0) != 0) std::abort();
        return 0;
    }
    for (const auto& e : *entries) {
        std::string why;
        if (!engine::SafeFiles::IsSafeRelativePath(e.path, why) || !FrameWork::FileList::IsMd5(e.md5)) std::abort();
        if (e.path.find("..") != std::string::npos && (e.path == ".." || e.path.rfind("../", 0) == 0)) std::abort();
    }
    return 0;
}
