/*
 * Opens asset bundles from the data folder and hands out their assets. LoadPrefab starts a
 * coroutine that opens the bundle if needed, keeps it in bundles and passes the asset to the
 * callback. loading_ names the bundles being opened, and the coroutines share it so that one is
 * not opened twice. Initialize reads the manifests first; without the internal one, no
 * dependencies are loaded.
 */
#include "hotupdate/ResourceMgr.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/SafeFiles.h"
#include "engine/text/AsciiText.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/FileList.h"
#include "hotupdate/RunningCount.h"
#include "hotupdate/UpdateMgr.h"

namespace FrameWork {

using engine::AssetBundle;
using engine::Log;
namespace fs = std::filesystem;

void ResourceMgr::Init() { resPath = UpdateMgr::DataPath(); }

// "UI/Shop/Icon" becomes "ui_shop_icon" and splits at the last underscore into key "ui_shop" and
// asset "icon". An underscore in the name therefore counts as a folder break. A path with neither
// mark returns false.
bool ResourceMgr::SplitPath(const std::string& path, std::string& key, std::string& asset) {
    std::string s = engine::AsciiLower(path);
    std::replace(s.begin(), s.end(), '/', '_');
    std::size_t cut = s.rfind('_');
    if (cut == std::string::npos) return false;
    key = s.substr(0, cut);
    asset = s.substr(cut + 1);
    return true;
}

void ResourceMgr::Initialize() {
    if (auto deps = AssetBundle::LoadFromFile(resPath + "/" + AppConst::AssetDir)) internalManifest = deps->LoadManifest();
    bundles.clear();
    std::string downloaded = resPath + "/" + AppConst::TargetName + "/" + AppConst::TargetName;
    std::error_code ec;
    // Nothing has been downloaded, so the packaged bundles are all there is and the file list is
    // not needed.
    if (!fs::is_regular_file(downloaded, ec)) return;
    assetBundle = AssetBundle::LoadFromFile(downloaded);
    if (assetBundle) manifest = assetBundle->LoadManifest();
    std::string why;
    auto text = engine::SafeFiles::ReadFile(resPath + AppConst::FileName, AppConst::MaxListBytes, why);
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        std::string path = line.substr(0, bar);
        // Entries inside a folder are noted by their last part: "AndroidRes/a.asset|..." adds
        // "a.asset". Entries at the top level are left out.
        if (path.find('/') != std::string::npos) downFiles.insert(engine::LastPathSegment(path));
    }
}

void ResourceMgr::LoadPrefab(const std::string& path, AssetCallback callback) {
    StartCoroutine(LoadAsync(path, std::move(callback)));
}

// The path is taken by value because the coroutine outlives the caller's string once it suspends.
engine::Routine ResourceMgr::LoadAsync(std::string path, AssetCallback callback) {
    RunningCount running(running_);
    std::string key, assetName;
    if (!SplitPath(path, key, assetName)) {
        Log::Warn("asset path without a folder: ", path);
        if (callback) callback(nullptr);
        co_return;
    }
    if (!bundles.count(key)) {
        if (loading_.count(key)) {
            // Another load opens this bundle; wait for it rather than opening it twice.
            engine::WaitWhile opened([this, k = &key] { return loading_.count(*k) > 0; });
            // The condition points at key, which lives in this coroutine's frame and so lasts as
            // long as the wait. If the other load failed, the lookup at the end finds no bundle
            // and gives null.
            co_await opened;
        } else {
            // Marked before the frame's pause; otherwise a second request in that pause would open
            // the same bundle.
            loading_.insert(key);
            co_await engine::NextFrame();
            auto bundle = AssetBundle::LoadFromFile(resPath + "/" + key + AppConst::ExtName);
            // Removed whether or not the bundle opened, or the loads waiting on it would never
            // resume.
            loading_.erase(key);
            if (bundle) {
                bundles[key] = std::move(bundle);
                // Runs as its own coroutine, so the callback below is not held back until the
                // dependencies are in.
                StartCoroutine(LoadDependencies(key + AppConst::ExtName));
            }
        }
    }
    // A load without a callback just brings the bundle in.
    if (!callback) co_return;
    auto it = bundles.find(key);
    callback(it == bundles.end() ? nullptr : it->second->LoadAsset(assetName));
}

// Opens what the manifest lists for one bundle, one a frame, in the same mark, pause, open and
// unmark order as LoadAsync. A dependency that fails to open is passed over and the rest go on.
engine::Routine ResourceMgr::LoadDependencies(std::string name) {
    RunningCount running(running_);
    if (!internalManifest) co_return;
    for (const std::string& dep : internalManifest->GetAllDependencies(name)) {
        if (bundles.count(dep) || loading_.count(dep)) continue;
        std::string why;
        // The name comes from a manifest and is about to be joined to a path, so one that could
        // lead out of the data folder is refused.
        if (!engine::SafeFiles::IsSafeRelativePath(dep, why)) {
            Log::Error("bundle dependency ", dep, " refused: ", why);
            continue;
        }
        loading_.insert(dep);
        co_await engine::NextFrame();
        auto bundle = AssetBundle::LoadFromFile(resPath + "/" + dep);
        loading_.erase(dep);
        if (bundle) bundles[dep] = std::move(bundle);
    }
}

// More than a query: on success it opens the scene's bundle and keeps it in bundles. A second call
// with the same name therefore returns false, since there is nothing new to open.
bool ResourceMgr::HasUpdateScene(const std::string& name) {
    if (bundles.count(name)) return false;
    std::string why;
    if (!engine::SafeFiles::IsSafeRelativePath(name, why)) return false;
    std::string file = resPath + "/" + AppConst::TargetName + "/" + name + kSceneExt;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    auto bundle = AssetBundle::LoadFromFile(file);
    if (!bundle) return false;
    bundles[name] = std::move(bundle);
    return true;
}

void ResourceMgr::OnDestroy() {
    // The manifest was loaded from assetBundle, so it is released before that bundle is unloaded.
    manifest.reset();
    if (assetBundle) assetBundle->Unload(true);
    Log::Debug("~ResourceManager was destroy!");
    MonoSingleton<ResourceMgr>::OnDestroy();
}

}  // namespace FrameWork
