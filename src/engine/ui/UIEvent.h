#pragma once
// A list of listeners, called in the order added. A listener that throws is logged and the
// others still run. A listener added with an owner drops out when the owner is destroyed.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

template <class... A>
class UIEvent {
public:
    using Fn = std::function<void(A...)>;
    int AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
    int AddListener(Component* owner, Fn fn) { return Add(owner, std::move(fn)); }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
    }
    void RemoveAllListeners() { for (auto& l : listeners_) l.fn = nullptr; }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.fn && (!l.owned || l.owner) ? 1 : 0;
        return n;
    }
    void Invoke(A... args) {
        // Listeners may add or remove listeners: call a snapshot.
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!l.fn || (l.owned && !l.owner)) continue;
            World::Guard(l.owner.get(), "event listener", [&] { l.fn(args...); });
        }
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return !l.fn || (l.owned && !l.owner); }),
                         listeners_.end());
    }

private:
    struct Listener {
        int id;
        bool owned;
        Ref<Component> owner;
        Fn fn;
    };
    int Add(Component* owner, Fn fn) {
        listeners_.push_back({++nextId_, owner != nullptr, Ref<Component>(owner), std::move(fn)});
        return nextId_;
    }
    std::vector<Listener> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
