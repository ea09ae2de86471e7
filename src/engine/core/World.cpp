/*
 * Owns the root objects and drives components, systems, routines and timed calls through each
 * frame. Frame advances the clock first and then runs the phases in a fixed order that other code
 * can rely on. Hooks may enable, disable or destroy things in the middle of a walk, so lists are
 * walked by index or from a copy, removals are mostly marks, and the lists are swept after the
 * walk. Normal destruction is queued and carried out at one point late in the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World() : scenes_(std::make_unique<Scenes>(*this)), resources_(std::make_unique<Resources>(*this)) {
    // Worlds form a stack through previous_, so they must be destroyed in the reverse order of
    // their creation.
    previous_ = g_current;
    g_current = this;
    // The clock is static and outlives a world, so each new world starts it again from zero.
    Time::time_ = 0;
    Time::deltaTime_ = 0;
    Time::unscaledTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::timeScale_ = 1;
    Time::frameCount_ = 0;
    Time::fixedTime_ = 0;
}

World::~World() {
    // Tear down without hooks: the process or the test is ending.
    roots_.clear();
    // Restored after the roots are gone, so destructors that ask for the current world still get
    // this one.
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        Log::Error("no world exists");
        std::terminate();
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::ReportException(const Object* target, const char* what, const char* message) {
    Log::Error("exception in ", what, (target ? " of " + target->DebugName() : std::string()), ": ", message);
}

void World::AddSystem(FramePhase phase, std::function<void()> fn) { systems_.emplace_back(phase, std::move(fn)); }

void World::RunSystems(FramePhase phase) {
    // The size is read again each time, so a system added during the pass for the same phase still
    // runs in it.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].first == phase) {
            // A copy, because a system that adds another may reallocate the list under the running
            // function.
            auto fn = systems_[i].second;
            Guard(nullptr, "system", fn);
        }
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

int World::ObjectCount() const {
    int n = 0;
    std::function<void(const GameObject*)> count = [&](const GameObject* g) {
        ++n;
        for (int i = 0; i < g->childCount(); ++i) count(g->GetChild(i));
    };
    for (auto& r : roots_) count(r.get());
    return n;
}

void World::AddRoot(std::unique_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

// Hands ownership to the caller, or returns null when the object is not a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto self = std::move(*it);
            roots_.erase(it);
            // The persistent mark goes too, so no stale pointer remains to match a later object at
            // the same address. A root added again must be marked again.
            persistent_.erase(std::remove(persistent_.begin(), persistent_.end(), obj), persistent_.end());
            return self;
        }
    return nullptr;
}

void World::MarkPersistent(GameObject* root) {
    if (!IsPersistent(root)) persistent_.push_back(root);
}

bool World::IsPersistent(const GameObject* root) const {
    return std::find(persistent_.begin(), persistent_.end(), root) != persistent_.end();
}

void World::QueueDestroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("a transform cannot be destroyed on its own: ", obj->DebugName());
        return;
    }
    if (delay > 0) {
        // Due on the scaled clock: a delay of 2 asked for at time 5 falls due at 7, later in real
        // time if the clock slows. The life record lets DestroyPending notice that the object died
        // earlier.
        delayedDestroy_.push_back({obj->Life(), Time::time() + delay});
        return;
    }
    // A second request for the same object is dropped, so it is queued once.
    if (obj->destroying_) return;
    obj->destroying_ = true;
    destroyQueue_.push_back(obj->Life());
}

void World::DestroyPending() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (!delayedDestroy_[i].life->object) {
            // The index stays put after an erase, since the next entry slides into this place.
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
        } else if (Time::time() >= delayedDestroy_[i].due) {
            Object* o = delayedDestroy_[i].life->object;
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
            // Moves the object to the immediate queue, which the loop below empties in this same
            // call.
            QueueDestroy(o, 0);
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more: go on until nothing is left.
    while (!destroyQueue_.empty()) {
        // Hooks append to destroyQueue_, so the batch is moved out before it is walked.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An earlier entry may free a later one (a child, or one its hooks destroyed).
        for (auto& l : batch)
            if (l->object) l->object->DestroyNow();
    }
}

void World::ClearSceneRoots() {
    // Collected before anything is destroyed, so hooks can change the root list without disturbing
    // the walk. The life records show which roots are already gone by their turn.
    std::vector<std::shared_ptr<ObjectLife>> doomed;
    for (auto& r : roots_)
        if (!IsPersistent(r.get())) doomed.push_back(r->Life());
    for (auto& l : doomed)
        if (l->object) l->object->DestroyNow();
    // Finishes what the hooks queued before Scenes::Switch builds the new scene.
    DestroyPending();
}

void World::QueueStart(Component* c) {
    c->inStartQueue_ = true;
    startQueue_.push_back(Ref<Component>(c));
}

void World::RegisterLive(Component* c) {
    // A component disabled and enabled again within one frame keeps its slot and its place in the
    // order.
    if (c->liveIndex_ >= 0 || !c->WantsFrameCalls()) return;  // still has its slot
    c->liveIndex_ = int(live_.size());
    live_.emplace_back(c);
}

void World::UnregisterLive(Component* c) {
    // The slot stays until the frame's end; the loops skip it while the component is not live.
    if (c->liveIndex_ >= 0) liveDirty_ = true;
}

// Closes gaps while keeping the order: with slots A, dead, C, the last moves from 2 to 1 and its
// liveIndex_ follows. It runs at the frame's end because moving slots during a walk would skip
// components.
void World::CompactLive() {
    if (!liveDirty_) return;
    size_t j = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i].get();
        if (!c) continue;
        if (!c->live_) {
            c->liveIndex_ = -1;
            continue;
        }
        c->liveIndex_ = int(j);
        if (i != j) live_[j] = std::move(live_[i]);
        ++j;
    }
    live_.resize(j);
    liveDirty_ = false;
}

// Components enabled during the walk join the next frame's; those disabled or destroyed during
// it are skipped.
template <class F>
void World::ForEachLive(const char* hook, F call) {
    // The count is fixed up front, which leaves out components appended during the walk.
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i].get();
        // Fixed steps come before RunUpdate in a frame, so the started_ test keeps FixedUpdate
        // from reaching a component before its Start.
        if (c && c->live_ && c->started_) Guard(c, hook, [&] { call(c); });
    }
}

void World::RunFixedUpdate() {
    ForEachLive("FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    // Start runs once, before the first Update, for everything enabled so far.
    auto starts = std::move(startQueue_);
    // Components enabled by a Start hook land in the emptied queue and start in the next frame.
    startQueue_.clear();
    for (auto& r : starts) {
        Component* c = r.get();
        if (!c) continue;
        c->inStartQueue_ = false;
        if (c->live_ && !c->started_) {
            // Set before the call, so a Start that throws is not run a second time.
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
        } else if (!c->started_ && !c->live_) {
            // disabled again before it started: it starts when next enabled
        }
    }
    ForEachLive("Update", [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
    ForEachLive("LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A negative delay counts as 0 and a negative rate means a single call. The Ref tells whether
    // the owner still exists, while the raw ownerKey serves only for comparison.
    timedCalls_.push_back(std::make_shared<TimedCall>(
        TimedCall{Ref<Component>(owner), owner, name, Time::time() + std::max(0.0f, delay), rate, std::move(fn)}));
}

// A null name cancels all of the owner's calls. Entries are only marked, so a timed call may
// cancel itself or others while RunTimedCalls is at work.
void World::CancelTimedCalls(const Component* owner, const std::string* name) {
    for (auto& t : timedCalls_)
        if (t->ownerKey == owner && (!name || t->name == *name)) t->cancelled = true;
}

bool World::HasTimedCall(const Component* owner, const std::string& name) const {
    for (auto& t : timedCalls_)
        if (!t->cancelled && t->ownerKey == owner && t->name == name && t->owner) return true;
    return false;
}

void World::RunTimedCalls() {
    const double now = Time::time();
    // The calls that existed when the pass began; those added by a call wait for the next pass.
    const auto pass = timedCalls_;
    // Earliest due first, each as often as its rate fits in the time that passed, so a rate
    // below the frame time keeps pace and a stopped clock fires nothing.
    while (true) {
        TimedCall* next = nullptr;
        // Equal due times go to the entry added first, because only a strictly earlier one
        // replaces the candidate.
        for (auto& t : pass)
            if (!t->cancelled && t->due <= now && (!next || t->due < next->due)) next = t.get();
        if (!next) break;
        Component* owner = next->owner.get();
        if (!owner) { next->cancelled = true; continue; }
        // Rescheduled before the call runs. With a rate of 0.1, a due time of 1.0 and now at 1.25,
        // it fires for 1.0, 1.1 and 1.2. The floor of 1e-4 makes a rate of 0 advance too, or this
        // loop would never end.
        if (next->rate < 0) next->cancelled = true;
        else next->due += std::max(next->rate, 1e-4f);
        const std::string name = next->name;
        auto fn = next->fn;  // the call may cancel its own series
        Guard(owner, name.c_str(), fn);
    }
    timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                     [](const std::shared_ptr<TimedCall>& t) { return t->cancelled || !t->owner; }),
                      timedCalls_.end());
}

namespace {
// Steps a routine, logging what escapes it; false when it threw. The owner is a handle: the
// step may end a scene and free it.
template <class F>
bool StepGuarded(const Ref<Component>& owner, F step) {
    // Evaluated only when an exception is logged, by which time the step may have destroyed the
    // owner.
    auto who = [&] { return owner ? owner->DebugName() : std::string("a destroyed object"); };
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Log::Error("exception in routine of ", who(), ": ", e.what());
    } catch (...) {
        Log::Error("unknown exception in routine of ", who());
    }
    return false;
}
}  // namespace

// Runs the routine to its first wait inside this call. One that finishes, throws, is stopped or
// loses its owner by then is not listed, and its handle reports not running once the state is
// freed.
RoutineHandle World::AddRoutine(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    RoutineHandle h(state);
    Ref<Component> ref(owner);
    bool ok = StepGuarded(ref, [&] { state->RunToFirstWait(); });
    if (ok && !state->finished && !state->stopped && ref) routines_.push_back({ref, owner, state});
    return h;
}

void World::StopRoutine(const RoutineHandle& h) {
    // Only a mark: a routine may stop itself, and its coroutine frame is freed later, when the
    // last reference to the state goes.
    if (auto s = h.Lock()) s->stopped = true;
}

void World::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.ownerKey == owner) r.state->stopped = true;
}

void World::RunRoutines(bool endOfFrame) {
    // Routines started during the pass have already reached their first wait and are first stepped
    // in a later pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // The shared copy keeps the coroutine frame alive through the step, even if the list
        // changes.
        auto state = routines_[i].state;
        Ref<Component> owner = routines_[i].owner;  // copies: a step may add routines
        // Marked stopped when the owner is gone, so handles held elsewhere report not running.
        if (!owner || state->stopped || state->finished) { state->stopped = true; continue; }
        if (!StepGuarded(owner, [&] { state->Step(endOfFrame); })) state->stopped = true;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& r) { return r.state->stopped || r.state->finished || !r.owner; }),
                    routines_.end());
}

void World::Frame(float dt) {
    // The clock moves first, so a scene requested in the last frame passes the frame check in
    // ProcessPending below.
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledTime_ += dt;
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    scenes_->ProcessPending(true);
    RunSystems(FramePhase::Input);

    fixedAccumulator_ += Time::deltaTime_;
    const double fixed = Time::fixedDeltaTime_;
    int steps = 0;
    // With a step of 0.02 and frames of 0.05, the first frame runs two steps and carries 0.01
    // over, and the second runs three. The small tolerance keeps rounding from putting off a step
    // that is due. At most 8 steps run per frame, about 0.16 scaled seconds.
    while (fixedAccumulator_ >= fixed - 1e-7 && steps < 8) {
        fixedAccumulator_ -= fixed;
        Time::fixedTime_ += fixed;
        // Makes Time::deltaTime answer the fixed step for the hooks and the physics systems.
        Time::inFixed_ = true;
        RunFixedUpdate();
        RunSystems(FramePhase::Physics);
        Time::inFixed_ = false;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // a long stall: do not spiral

    RunUpdate();
    RunSystems(FramePhase::Update);
    // Routines and timed calls run between Update and LateUpdate, so LateUpdate sees what they
    // moved.
    RunRoutines(false);
    RunTimedCalls();
    RunLateUpdate();
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Tweens);
    // Before rendering, so objects destroyed in this frame are not drawn. Those queued during
    // rendering or later wait for the next frame, unless a scene switch clears them sooner.
    DestroyPending();
    scenes_->ProcessPending(false);
    RunSystems(FramePhase::Render);
    // The second routine pass, after rendering, is the one in which WaitForEndOfFrame resumes.
    RunRoutines(true);
    RunSystems(FramePhase::EndOfFrame);
    CompactLive();
}

void World::Quit() {
    if (quitDone_) return;
    // Set before the hooks run, so a hook that calls Quit again does not repeat the walk.
    quitDone_ = true;
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i].get();
        // Unlike the frame hooks, this one also reaches live components whose Start has not run
        // yet.
        if (c && c->live_) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
