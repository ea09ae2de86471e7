#pragma once
// An asset bundle on the desktop: a zip archive whose entries are the assets by lower-case name.
// Opening reads and CRC-checks every entry, so a damaged archive gives no bundle (and a log
// line) instead of failing half-way through a load later. What a bundle may inflate to is capped
// per entry, per bundle and for all bundles open at once.
//
//   auto bundle = AssetBundle::LoadFromFile(dataPath + "prefabs_dialog.asset");
//   if (const TextAsset* a = bundle ? bundle->LoadAsset("endpanel") : nullptr) use(a->bytes);
//
// The manifest (AssetBundleManifest) is a text asset of one line per bundle:
//   bundle-name: dependency dependency ...
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;   // the entry's name as stored
    std::string bytes;  // its contents
    const std::string& text() const { return bytes; }
};

class AssetBundleManifest {
public:
    // Parses the manifest text; lines that do not parse are logged and skipped.
    static AssetBundleManifest Parse(const std::string& text);
    // Every bundle the named one needs, directly or through others, each once, nearest first.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
    std::vector<std::string> GetAllAssetBundles() const;

private:
    std::map<std::string, std::vector<std::string>> direct_;
};

class AssetBundle {
public:
    static constexpr std::size_t kMaxEntryBytes = 64u << 20;
    static constexpr std::size_t kMaxBundleBytes = 256u << 20;
    static constexpr std::size_t kMaxEntries = 10000;
    // All bundles open at once together; a bundle that would pass it is refused before it is
    // inflated (tests lower it).
    static inline std::size_t maxTotalBytes = 256u << 20;

    // The bundle, or none with a log line (missing, not a zip, CRC mismatch, too large).
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Archives opened since start (tests count them).
    static int openCount();
    // Bytes held by the bundles open now, counted against maxTotalBytes.
    static std::size_t heldBytes();

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The asset of that name (compared lower-case; a bare file name also finds it in a folder of
    // the bundle), or nullptr.
    const TextAsset* LoadAsset(const std::string& name) const;
    // The manifest held under the asset name "assetbundlemanifest", or none.
    std::unique_ptr<AssetBundleManifest> LoadManifest() const;
    // Lower-case asset names, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    const std::string& path() const { return path_; }
    // Drops the loaded assets (all of them when unloadAllLoadedObjects).
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    void Release();

    std::string path_;
    std::size_t held_ = 0;
    std::map<std::string, TextAsset> assets_;  // by lower-case name
};

}  // namespace engine
