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
    previous_ = g_current;
    g_current = this;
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
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].first == phase) {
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

std::unique_ptr<GameObject> World::TakeRoot(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto self = std::move(*it);
            roots_.erase(it);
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
        delayedDestroy_.push_back({obj->Life(), Time::time() + delay});
        return;
    }
    if (obj->destroying_) return;
    obj->destroying_ = true;
    destroyQueue_.push_back(obj);
}

void World::DestroyPending() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (!delayedDestroy_[i].life->object) {
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
        } else if (Time::time() >= delayedDestroy_[i].due) {
            Object* o = delayedDestroy_[i].life->object;
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
            QueueDestroy(o, 0);
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more: go on until nothing is left.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<std::shared_ptr<ObjectLife>> lives;
        for (auto* o : batch) lives.push_back(o->Life());
        for (auto& l : lives)
            if (l->object) l->object->DestroyNow();
    }
}

void World::ClearSceneRoots() {
    std::vector<std::shared_ptr<ObjectLife>> doomed;
    for (auto& r : roots_)
        if (!IsPersistent(r.get())) doomed.push_back(r->Life());
    for (auto& l : doomed)
        if (l->object) l->object->DestroyNow();
    DestroyPending();
}

void World::QueueStart(Component* c) {
    c->inStartQueue_ = true;
    startQueue_.push_back(Ref<Component>(c));
}

void World::RegisterLive(Component* c) {
    if (c->liveIndex_ >= 0 || !c->WantsFrameCalls()) return;
    c->liveIndex_ = int(live_.size());
    live_.push_back(c);
}

void World::UnregisterLive(Component* c) {
    if (c->liveIndex_ < 0) return;
    live_[size_t(c->liveIndex_)] = nullptr;
    c->liveIndex_ = -1;
    liveDirty_ = true;
}

void World::CompactLive() {
    if (!liveDirty_) return;
    size_t j = 0;
    for (size_t i = 0; i < live_.size(); ++i)
        if (live_[i]) {
            live_[i]->liveIndex_ = int(j);
            live_[j++] = live_[i];
        }
    live_.resize(j);
    liveDirty_ = false;
}

void World::RunFixedUpdate() {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void World::RunUpdate() {
    // Start runs once, before the first Update, for everything enabled so far.
    auto starts = std::move(startQueue_);
    startQueue_.clear();
    for (auto& r : starts) {
        Component* c = r.get();
        if (!c) continue;
        c->inStartQueue_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
        } else if (!c->started_ && !c->live_) {
            // disabled again before it started: it starts when next enabled
        }
    }
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) Guard(c, "Update", [c] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

void World::AddTimedCall(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    timedCalls_.push_back({Ref<Component>(owner), owner, name, Time::time() + std::max(0.0f, delay), rate, std::move(fn)});
}

void World::CancelTimedCalls(const Component* owner, const std::string* name) {
    for (auto& t : timedCalls_)
        if (t.ownerKey == owner && (!name || t.name == *name)) t.cancelled = true;
}

bool World::HasTimedCall(const Component* owner, const std::string& name) const {
    for (auto& t : timedCalls_)
        if (!t.cancelled && t.ownerKey == owner && t.name == name && t.owner) return true;
    return false;
}

void World::RunTimedCalls() {
    double now = Time::time();
    std::vector<size_t> due;
    for (size_t i = 0; i < timedCalls_.size(); ++i)
        if (!timedCalls_[i].cancelled && timedCalls_[i].due <= now) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return timedCalls_[a].due < timedCalls_[b].due; });
    // Calls may add or cancel others: work on copies of the due entries and settle afterwards.
    for (size_t idx : due) {
        TimedCall& t = timedCalls_[idx];
        if (t.cancelled) continue;
        Component* owner = t.owner.get();
        if (!owner) { t.cancelled = true; continue; }
        if (t.rate < 0) t.cancelled = true;
        else t.due += std::max(t.rate, 1e-4f);
        auto fn = t.fn;  // the vector may grow during the call
        Guard(owner, t.name.c_str(), fn);
    }
    timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                     [](const TimedCall& t) { return t.cancelled || !t.owner; }),
                      timedCalls_.end());
}

RoutineHandle World::AddRoutine(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    RoutineHandle h(state);
    bool ok = true;
    try {
        state->RunToFirstWait();
    } catch (const std::exception& e) {
        Log::Error("exception in routine of ", owner->DebugName(), ": ", e.what());
        ok = false;
    } catch (...) {
        Log::Error("unknown exception in routine of ", owner->DebugName());
        ok = false;
    }
    if (ok && !state->finished && !state->stopped) routines_.push_back({Ref<Component>(owner), owner, state});
    return h;
}

void World::StopRoutine(const RoutineHandle& h) {
    if (auto s = h.Lock()) s->stopped = true;
}

void World::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.ownerKey == owner) r.state->stopped = true;
}

void World::RunRoutines(bool endOfFrame) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto state = routines_[i].state;
        Component* owner = routines_[i].owner.get();
        if (!owner || state->stopped || state->finished) { state->stopped = true; continue; }
        try {
            state->Step(endOfFrame);
        } catch (const std::exception& e) {
            Log::Error("exception in routine of ", owner->DebugName(), ": ", e.what());
            state->stopped = true;
        } catch (...) {
            Log::Error("unknown exception in routine of ", owner->DebugName());
            state->stopped = true;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& r) { return r.state->stopped || r.state->finished || !r.owner; }),
                    routines_.end());
}

void World::Frame(float dt) {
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
    while (fixedAccumulator_ >= fixed - 1e-7 && steps < 8) {
        fixedAccumulator_ -= fixed;
        Time::fixedTime_ += fixed;
        Time::inFixed_ = true;
        RunFixedUpdate();
        RunSystems(FramePhase::Physics);
        Time::inFixed_ = false;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // a long stall: do not spiral

    RunUpdate();
    RunSystems(FramePhase::Update);
    RunRoutines(false);
    RunTimedCalls();
    RunLateUpdate();
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Tweens);
    DestroyPending();
    scenes_->ProcessPending(false);
    RunSystems(FramePhase::Render);
    RunRoutines(true);
    RunSystems(FramePhase::EndOfFrame);
    CompactLive();
}

void World::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
