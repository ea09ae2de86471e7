// Fuzz target: the asset-bundle reader (zip directory, entry names and inflated entries). Any
// file either gives no bundle or a bundle whose every entry has a real name that finds it again,
// whose contents stay within the caps, and whose bytes are given back when it closes. A manifest
// in it names each dependency once and never a bundle as its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        engine::Log::SetEnabled(false);
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/fuzz_bundle_" + std::to_string(getpid()) + ".asset";
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    std::size_t heldBefore = engine::AssetBundle::heldBytes();
    {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        if (bundle) {
            std::size_t total = 0;
            for (const auto& name : bundle->GetAllAssetNames()) {
                if (name.empty() || name.find('\0') != std::string::npos) std::abort();
                const engine::TextAsset* a = bundle->LoadAsset(name);
                if (!a || a->name.size() != name.size()) std::abort();
                if (a->bytes.size() > engine::AssetBundle::kMaxEntryBytes) std::abort();
                total += a->bytes.size();
            }
            if (total > engine::AssetBundle::kMaxBundleBytes || engine::AssetBundle::heldBytes() < heldBefore + total) std::abort();
            if (auto manifest = bundle->LoadManifest())
                for (const auto& b : manifest->GetAllAssetBundles()) {
                    auto deps = manifest->GetAllDependencies(b);
                    std::set<std::string> once(deps.begin(), deps.end());
                    if (once.size() != deps.size() || once.count(b)) std::abort();
                }
        }
    }
    if (engine::AssetBundle::heldBytes() != heldBefore) std::abort();
    return 0;
}
