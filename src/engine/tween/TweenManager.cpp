#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Managers by world. An entry leaves with its manager, which the world frees with its systems,
// so a world made later at the same address gets a fresh manager.
std::vector<std::pair<const World*, TweenManager*>>& Registry() {
    static std::vector<std::pair<const World*, TweenManager*>> r;
    return r;
}
}  // namespace

TweenManager::TweenManager(World* world) : world_(world) { Registry().emplace_back(world, this); }

TweenManager::~TweenManager() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& e) { return e.second == this; }), r.end());
}

TweenManager* TweenManager::CurrentOrNull() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    for (auto& [world, m] : Registry())
        if (world == w) return m;
    return nullptr;
}

TweenManager& TweenManager::Current() {
    if (auto* m = CurrentOrNull()) return *m;
    World& w = World::Current();
    auto m = std::make_shared<TweenManager>(&w);
    TweenManager* raw = m.get();
    // The world's system list is the manager's only owner.
    w.AddSystem(FramePhase::Tweens, [m] { m->Update(); });
    return *raw;
}

void TweenManager::Add(std::shared_ptr<Tween> t) {
    t->createdFrame_ = Time::frameCount();
    tweens_.push_back(std::move(t));
}

void TweenManager::Update() {
    // Tweens made by callbacks join the list during the loop; they wait for the next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];  // a callback may grow the vector
        if (t->killed_ || t->inSequence_) continue;
        if (!t->Alive()) {
            t->killed_ = true;  // its target died: ends without a word
            continue;
        }
        float dt = t->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (t->createdFrame_ == Time::frameCount()) dt = 0;
        // A getter or setter that throws ends its own tween only.
        try {
            t->Advance(dt);
        } catch (const std::exception& e) {
            Log::Error("exception in tween", (t->id_.empty() ? "" : " " + t->id_), ": ", e.what());
            t->killed_ = true;
        } catch (...) {
            Log::Error("unknown exception in tween", (t->id_.empty() ? "" : " " + t->id_));
            t->killed_ = true;
        }
    }
    Compact();
}

void TweenManager::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->inSequence_; }),
                  tweens_.end());
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->killed_ && !t->inSequence_ && t->Alive()) ++n;
    return n;
}

void TweenManager::ForEach(const std::function<void(Tween&)>& fn) {
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->killed_ && !t->inSequence_) fn(*t);
}

}  // namespace engine
