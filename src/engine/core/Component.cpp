/*
 * Implements what components share whatever their class: enabling, methods called by name, timed
 * calls, routines and destruction. Timed calls and routines are handed to the current World with
 * this as their owner, so DestroyNow can end them by owner. The live_ flag ties this code to
 * GameObject: SetEnabled and DestroyNow test it, while RunEnable and RunDisable change it. A hook
 * may free the component, so DestroyNow holds its ObjectLife record and asks that before touching
 * members again.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

std::string Component::DebugName() const {
    std::string type = TypeName(typeid(*this));
    return (gameObject_ ? gameObject_->Path() : std::string("?")) + " (" + type + ")";
}

std::string Component::Describe() const { return ""; }

// The size is read before the insertion, so the first class gets 1 and 0 stays free to mean "not
// asked yet" in typeIndex_. Inside a base class constructor typeid names that base, and TypeIndex
// would cache the wrong class, so ask only once the object is fully built.
int Component::RegisterTypeIndex() const {
    static std::mutex lock;
    static std::unordered_map<std::type_index, int> indices;
    std::lock_guard<std::mutex> hold(lock);
    auto it = indices.try_emplace(std::type_index(typeid(*this)), int(indices.size()) + 1).first;
    return it->second;
}

// On a hidden object only the flag changes; GameObject::Activate reads it when the object is
// shown. The live_ tests keep OnEnable and OnDisable paired.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on && !live_) gameObject_->RunEnable(this);
    else if (!on && live_) gameObject_->RunDisable(this);
}

void Component::BindMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }
void Component::BindMethod(const std::string& name, std::function<void(const std::string&)> fn) { methods1_[name] = std::move(fn); }

bool Component::HasMethod(const std::string& name) const { return methods_.count(name) || methods1_.count(name); }

// Prefers the binding without an argument and otherwise passes an empty string to the other kind.
// The local copy also keeps the callable alive if the call destroys this component.
bool Component::CallMethod(const std::string& name) {
    if (auto it = methods_.find(name); it != methods_.end()) {
        auto fn = it->second;  // the call may rebind
        fn();
        return true;
    }
    if (auto it = methods1_.find(name); it != methods1_.end()) {
        auto fn = it->second;
        fn("");
        return true;
    }
    Log::Warn("no method ", name, " on ", DebugName());
    return false;
}

// The reverse preference: the binding with an argument comes first, and one without drops arg.
bool Component::CallMethod(const std::string& name, const std::string& arg) {
    if (auto it = methods1_.find(name); it != methods1_.end()) {
        auto fn = it->second;
        fn(arg);
        return true;
    }
    if (auto it = methods_.find(name); it != methods_.end()) {
        auto fn = it->second;
        fn();
        return true;
    }
    Log::Warn("no method ", name, " on ", DebugName());
    return false;
}

void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, -1.0f); }

void Component::Invoke(const std::string& method, float delay, std::function<void()> fn) {
    World::Current().AddTimedCall(this, method, delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    std::string m = method;
    // The name is looked up when the call fires, so a method bound or rebound after scheduling is
    // the one that runs.
    InvokeRepeating(method, delay, rate, [this, m] { CallMethod(m); });
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn) {
    World::Current().AddTimedCall(this, method, delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& method) { World::Current().CancelTimedCalls(this, &method); }
void Component::CancelInvoke() { World::Current().CancelTimedCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return World::Current().HasTimedCall(this, method); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's visibility counts here: a disabled component on a visible object can start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warn("routine not started: ", DebugName(), " is inactive");
        return {};
    }
    return World::Current().AddRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { World::Current().StopRoutine(handle); }
void Component::StopAllCoroutines() { World::Current().StopRoutines(this); }

void Component::DestroyNow() {
    if (!IsAlive(this)) return;
    GameObject* g = gameObject_;
    // Shared ownership keeps this record readable after the component is freed; its object pointer
    // then reads null.
    std::shared_ptr<ObjectLife> self = Life();
    if (live_ && g) g->RunDisable(this);
    if (self->object && awoken_ && !destroyHookRan_) {
        // Set before the hook, so that an OnDestroy which destroys the component again does not
        // run a second time.
        destroyHookRan_ = true;
        World::Guard(this, "OnDestroy", [this] { OnDestroy(); });
    }
    if (!self->object) return;  // a hook ended the scene and freed it with its object
    // Done after OnDestroy, so that calls and routines the hook started end too.
    World::Current().CancelTimedCalls(this, nullptr);
    World::Current().StopRoutines(this);
    MarkDead();
    if (g) {
        auto& cs = g->components_;
        for (auto it = cs.begin(); it != cs.end(); ++it)
            if (it->get() == this) {
                // Taking ownership out first means the destructor runs when the list no longer
                // holds this slot.
                auto keep = std::move(*it);  // deletes this at the end of scope
                cs.erase(it);
                return;
            }
    }
}

}  // namespace engine
