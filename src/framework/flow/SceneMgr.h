#pragma once
// Every scene change after the first goes through here: the pools are emptied, the scene loads
// asynchronously, unreferenced resources are released and the requester's callback gets the name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scenes.h"
#include "base/Singleton.h"

class SceneMgr : public FrameWork::Singleton<SceneMgr> {
public:
    using SceneLoadingUpdate = std::function<void(float percent)>;

    SceneMgr() = default;

    // True when a load was started. A request for the current scene only replaces the pending
    // callback; a name that is not a scene logs an error and changes nothing.
    bool ChangeScene(const std::string& sceneName, std::function<void(const std::string&)> action);
    void Update();
    void Clear();

    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    SceneLoadingUpdate sceneLoadingUpdate;
    std::function<void(const std::string&)> mAction;
    std::string curSceneName;
};
