#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType kind, std::function<void(BaseEventData&)> fn) {
    triggers.push_back({kind, {}});
    triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Fire(EventTriggerType kind, BaseEventData& e) {
    // Callbacks may add entries: index rather than iterate.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == kind) {
            auto callback = triggers[i].callback;  // the list may grow under the call
            callback.Invoke(e);
        }
}

}  // namespace engine
