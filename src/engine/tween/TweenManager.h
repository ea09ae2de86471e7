#pragma once
// Owns the tweens of one world and runs them once a frame in the Tweens phase. Made on first
// use per world and freed with the world, so a new world starts with no tweens.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Tween;
class World;

class TweenManager {
public:
    explicit TweenManager(World* world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, made (and hooked into the frame) on first use.
    static TweenManager& Current();
    // The current world's manager if one was made.
    static TweenManager* CurrentOrNull();

    void Add(std::shared_ptr<Tween> t);
    // One tween update: advances every playing top-level tween, then frees the finished ones.
    void Update();
    // Top-level tweens still running or kept (killed ones excluded).
    int ActiveCount() const;
    // Calls fn for every live top-level tween (a snapshot: fn may kill or add tweens).
    void ForEach(const std::function<void(Tween&)>& fn);

private:
    void Compact();

    World* world_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
