#pragma once
// Scenes are builders registered by name. Loads are single-mode: the new scene replaces every
// root that is not persistent.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }

private:
    friend class Scenes;
    bool done_ = false;
    float progress_ = 0;
};

class Scenes {
public:
    explicit Scenes(World& world) : world_(world) {}

    using Builder = std::function<void(World&)>;
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }

    // Switches at the start of the next frame. An unknown name logs an error and starts nothing.
    bool LoadScene(const std::string& name);
    // Completes by itself no earlier than the next frame, after the new objects' Awake and
    // OnEnable ran. Null (and a log line) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches at once (start-up, tests).
    bool LoadNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    // Called each time a scene became active (the trace prints it).
    std::function<void(const std::string&)> onSceneActivated;

    // The world calls this at the start of each frame (direct loads) and at the end of each
    // frame, after deferred destruction (asynchronous loads).
    void ProcessPending(bool frameStart);

private:
    void Switch(const std::string& name);

    World& world_;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pendingName_;
    bool pending_ = false;
    bool async_ = false;
    long long pendingFrame_ = 0;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOps_;
};

}  // namespace engine
