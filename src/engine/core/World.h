#pragma once
// The world: every object, the frame loop, timed calls, routines, deferred destruction and
// the systems (input, physics, tweens, rendering) that plug into the frame.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

namespace engine {

// Where a system runs in the frame. The order: input and UI events, fixed steps (FixedUpdate,
// then physics and contact callbacks), Update, routines and timed calls, LateUpdate, tweens,
// deferred destruction and scene switches, render, end-of-frame routines and systems (the
// preference commit is one).
enum class FramePhase { Input, Physics, Update, LateUpdate, Tweens, Render, EndOfFrame };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to through the static facades.
    static World& Current();
    static World* CurrentOrNull();

    // One frame of dt seconds (unscaled).
    void Frame(float dt);
    // Runs OnApplicationQuit on every live component, once.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    void AddSystem(FramePhase phase, std::function<void()> fn);

    Scenes& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }

    // Roots of the loaded scene and the persistent ones, in creation order.
    std::vector<GameObject*> Roots() const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    int ObjectCount() const;

    // ---- used by the engine itself
    void AddRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    void MarkPersistent(GameObject* root);
    bool IsPersistent(const GameObject* root) const;
    void QueueDestroy(Object* obj, float delay);
    void QueueStart(Component* c);
    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    // A find by name that found nothing is remembered until an object is made, renamed or
    // becomes active in its hierarchy: nothing else can make the same find succeed.
    void NoteFindableChange() { missedFinds_.clear(); }
    bool KnownMissing(const std::string& name) const { return missedFinds_.count(name) != 0; }
    void NoteMissing(const std::string& name) { missedFinds_.insert(name); }
    void AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelTimedCalls(const Component* owner, const std::string* name);
    bool HasTimedCall(const Component* owner, const std::string& name) const;
    RoutineHandle AddRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutines(const Component* owner);
    // Runs fn, catching and logging what escapes it, so that only this call is aborted.
    template <class F> static void Guard(const Object* target, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(target, what, e.what());
        } catch (...) {
            ReportException(target, what, "unknown exception");
        }
    }
    static void ReportException(const Object* target, const char* what, const char* message);
    // Destroys every non-persistent root now (a single-mode scene switch).
    void ClearSceneRoots();
    void DestroyPending();

private:
    struct TimedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        const Component* ownerKey;
        std::shared_ptr<RoutineState> state;
    };
    struct DelayedDestroy {
        std::shared_ptr<ObjectLife> life;
        double due;
    };

    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void RunTimedCalls();
    void RunRoutines(bool endOfFrame);
    void RunSystems(FramePhase phase);
    template <class F> void ForEachLive(const char* hook, F call);
    void CompactLive();
    template <class T> void Collect(GameObject* g, std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<const GameObject*> persistent_;
    // Components that get frame calls, in the order they were enabled. A component disabled
    // during a frame keeps its slot (and its place) until the frame's end, so one re-enabled in
    // the same frame still gets its calls; hooks skip slots whose component is not live.
    std::vector<Ref<Component>> live_;
    bool liveDirty_ = false;
    std::vector<Ref<Component>> startQueue_;
    // Handles, not pointers: a hook may free a queued object before its turn.
    std::vector<std::shared_ptr<ObjectLife>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroy_;
    // Shared so that a pass can walk a snapshot while calls add or cancel others.
    std::vector<std::shared_ptr<TimedCall>> timedCalls_;
    std::vector<RunningRoutine> routines_;
    std::vector<std::pair<FramePhase, std::function<void()>>> systems_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    World* previous_ = nullptr;
    std::unordered_set<std::string> missedFinds_;
};

template <class T>
void World::Collect(GameObject* g, std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !g->activeInHierarchy()) return;
    for (auto& c : g->components())
        if (!c->IsDestroying())
            if (auto p = ComponentAs<T>(c.get())) {
                if (includeInactive || c->enabled()) {
                    out.push_back(p);
                    if (firstOnly) return;
                }
            }
    for (int i = 0; i < g->childCount(); ++i) {
        Collect(g->GetChild(i), out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_)
        if (!r->IsDestroying()) Collect(r.get(), out, includeInactive, false);
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
        if (!r->IsDestroying()) Collect(r.get(), out, includeInactive, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

// Static forms game code uses.
inline void DontDestroyOnLoad(GameObject* g) { if (g) g->DontDestroyOnLoad(); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return World::Current().FindObjectsOfType<T>(includeInactive); }
template <class T> T* FindObjectOfType(bool includeInactive = false) { return World::Current().FindObjectOfType<T>(includeInactive); }

}  // namespace engine
