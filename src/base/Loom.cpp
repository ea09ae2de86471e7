#include "base/Loom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

Loom* Loom::ins() {
    Initialize();
    return _ins.get();
}

// Made at start-up on the main thread; a queue that went away (its world ended) is made again.
void Loom::Initialize() {
    if (_ins || !engine::World::CurrentOrNull()) return;
    isInitialized = true;
    auto* go = engine::GameObject::Create("Loom");
    _ins = go->AddComponent<Loom>();
    go->DontDestroyOnLoad();
}

void Loom::Awake() {
    _ins = this;
    isInitialized = true;
}

void Loom::OnDisable() {
    if (_ins.get() == this) _ins.reset();
}

void Loom::AddToQueueNoDelay(Action taction, std::any param) { AddToQueueHasDelay(std::move(taction), std::move(param), 0); }

void Loom::AddToQueueHasDelay(Action action, std::any param, float time) {
    Loom* q = ins();
    if (!q) {
        engine::Log::Warn("Loom: no queue; action dropped");
        return;
    }
    if (time != 0) {
        std::lock_guard lock(q->delayedLock_);
        q->listDelayedActions.push_back({std::move(action), std::move(param), engine::Time::time() + time});
        return;
    }
    std::lock_guard lock(q->noDelayLock_);
    q->listNoDelayActions.push_back({std::move(action), std::move(param)});
}

size_t Loom::PendingCount() {
    std::scoped_lock lock(noDelayLock_, delayedLock_);
    return listNoDelayActions.size() + listDelayedActions.size();
}

void Loom::Update() {
    bool any;
    {
        std::lock_guard lock(noDelayLock_);
        any = !listNoDelayActions.empty();
        if (any) {
            currentActions.clear();
            currentActions.swap(listNoDelayActions);
        }
    }
    if (any) {
        // An action that throws ends this frame's drain (the boundary logs it); the rest of the
        // batch is lost, as it was already taken off the queue.
        for (auto& item : currentActions) item.action(item.param);
        currentActions.clear();
    }
    double now = engine::Time::time();
    {
        std::lock_guard lock(delayedLock_);
        if (listDelayedActions.empty()) return;
        currentDelayed.clear();
        std::vector<DelayedQueueItem> keep;
        for (auto& item : listDelayedActions) {
            if (now >= item.time) currentDelayed.push_back(std::move(item));
            else keep.push_back(std::move(item));
        }
        listDelayedActions.swap(keep);
    }
    for (auto& item : currentDelayed) item.action(item.param);
    currentDelayed.clear();
}
