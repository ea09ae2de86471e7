#pragma once
// Loads assets from asset bundles in the updater's data folder: "Prefabs/Dialog/EndPanel" is the
// asset "endpanel" of the bundle "prefabs_dialog.asset". A bundle loads once, a frame after it is
// first asked for, and its dependencies (named by the manifest "StreamingAssets") load after it.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Routine.h"
#include "base/Singleton.h"

namespace FrameWork {

class ResourceMgr : public MonoSingleton<ResourceMgr> {
public:
    using AssetCallback = std::function<void(const engine::TextAsset* asset)>;

    std::vector<std::string> mVariants;  // not used
    std::unique_ptr<engine::AssetBundleManifest> manifest;
    std::unique_ptr<engine::AssetBundleManifest> internalManifest;
    std::unique_ptr<engine::AssetBundle> assetBundle;
    std::map<std::string, std::unique_ptr<engine::AssetBundle>> bundles;
    std::map<std::string, bool> inSideSrc;  // not used
    std::set<std::string> downFiles;
    std::string resPath;

    void Initialize();
    // The callback gets the asset, or nullptr when its bundle or the asset is missing. The asset
    // lives as long as its bundle stays loaded.
    void LoadPrefab(const std::string& path, AssetCallback callback);
    void LoadAsset(const std::string& path, AssetCallback callback) { LoadPrefab(path, std::move(callback)); }
    bool HasUpdateScene(const std::string& name);

    // "Prefabs/Dialog/EndPanel" -> key "prefabs_dialog", asset "endpanel": lower case, every "/" a
    // "_", split at the last "_". False when there is no "_" to split at.
    static bool SplitPath(const std::string& path, std::string& key, std::string& asset);
    // The scene files' extension.
    static constexpr const char* kSceneExt = ".scene";
    // Loads still running (tests wait for them).
    bool busy() const { return *running_ > 0; }

protected:
    void Init() override;
    void OnDestroy() override;

private:
    engine::Routine LoadAsync(std::string path, AssetCallback callback);
    engine::Routine LoadDependencies(std::string name);
    std::set<std::string> loading_;
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

}  // namespace FrameWork
