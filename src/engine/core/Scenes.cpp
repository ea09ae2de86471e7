/*
 * Keeps scene builders by name and swaps the world's non-persistent roots for what a builder
 * creates. LoadScene and LoadSceneAsync only record a request, which ProcessPending carries out in
 * a later frame, while LoadNow switches inside the call. There is one pending slot, so a later
 * request replaces the name and mode of one still waiting.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Scenes::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool Scenes::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene ", name, " is not registered; nothing loads");
        return false;
    }
    pending_ = true;
    async_ = false;
    pendingName_ = name;
    pendingFrame_ = Time::frameCount();
    return true;
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene ", name, " is not registered; nothing loads");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingOps_.push_back(op);
    pending_ = true;
    async_ = true;
    pendingName_ = name;
    pendingFrame_ = Time::frameCount();
    return op;
}

bool Scenes::LoadNow(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene ", name, " is not registered; nothing loads");
        return false;
    }
    Switch(name);
    return true;
}

void Scenes::ProcessPending(bool frameStart) {
    // Direct loads pass only when frameStart is true, asynchronous ones only when it is false.
    if (!pending_ || async_ == frameStart) return;
    // A request made in frame 10 waits until the count reaches 11.
    if (Time::frameCount() <= pendingFrame_) {
        for (auto& op : pendingOps_) op->progress_ = 0.5f;
        return;
    }
    // The request is taken out before the switch, so a load that the builder asks for is kept for
    // a later frame.
    pending_ = false;
    std::string name = pendingName_;
    auto ops = std::move(pendingOps_);
    pendingOps_.clear();
    Switch(name);
    for (auto& op : ops) {
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void Scenes::Switch(const std::string& name) {
    world_.ClearSceneRoots();
    active_ = name;
    auto builder = builders_[name];
    World::Guard(nullptr, ("scene " + name).c_str(), [&] { builder(world_); });
    if (onSceneActivated) onSceneActivated(name);
}

}  // namespace engine
