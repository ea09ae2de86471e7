/*
 * Starts asynchronous scene loads, emptying the pools first, and polls the current one on each
 * Update until it is done and the requester can be called back.
 */
#include "framework/flow/SceneMgr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/flow/PoolMgr.h"

bool SceneMgr::ChangeScene(const std::string& sceneName, std::function<void(const std::string&)> action) {
    auto& scenes = engine::World::Current().scenes();
    if (!scenes.Has(sceneName)) {
        // Nothing would ever load: keep the pools, the current name and the pending callback.
        engine::Log::Error("ChangeScene: no scene named ", sceneName);
        return false;
    }
    mAction = std::move(action);
    // No load starts here, so the new callback runs only when a load already pending, or a later
    // one, completes.
    if (sceneName == curSceneName) return false;
    Clear();
    curSceneName = sceneName;
    asyncOperation = scenes.LoadSceneAsync(sceneName);
    return true;
}

void SceneMgr::Update() {
    if (!asyncOperation) return;
    if (asyncOperation->isDone()) {
        engine::World::Current().resources().UnloadUnusedAssets();
        // Reset before the callback, which may start another change whose operation must be kept.
        asyncOperation.reset();
        if (mAction) {
            auto action = mAction;  // stays stored after the call
            action(curSceneName);
        }
        return;
    }
    if (sceneLoadingUpdate) sceneLoadingUpdate(asyncOperation->progress());
}

void SceneMgr::Clear() {
    asyncOperation.reset();
    if (auto* pools = FrameWork::PoolMgr::Instance()) pools->Clear();
}
