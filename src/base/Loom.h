#pragma once
// A queue of actions to run on the main thread, at the next frame or after a delay. Adds may
// come from any thread once the queue exists; it is made on the main thread at start-up.
#include <any>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

class Loom : public engine::Component {
public:
    using Action = std::function<void(std::any)>;
    struct NoDelayedQueueItem {
        Action action;
        std::any param;
    };
    struct DelayedQueueItem {
        Action action;
        std::any param;
        double time = 0;
    };

    static Loom* ins();
    static void Initialize();
    static void AddToQueueNoDelay(Action taction, std::any param);
    static void AddToQueueHasDelay(Action action, std::any param, float time);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Items waiting (for tests and the drain's cheap check).
    size_t PendingCount();

private:
    static inline bool isInitialized = false;
    static inline engine::Ref<Loom> _ins;

    std::mutex noDelayLock_;
    std::mutex delayedLock_;
    std::vector<NoDelayedQueueItem> listNoDelayActions;
    std::vector<DelayedQueueItem> listDelayedActions;
    std::vector<NoDelayedQueueItem> currentActions;
    std::vector<DelayedQueueItem> currentDelayed;
};
