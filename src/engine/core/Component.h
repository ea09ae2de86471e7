#pragma once
// Components and behaviours: the lifecycle hooks, timed calls by name and routines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    std::string DebugName() const override;

    // Own enabled flag. Every component has one; hooks run only while it is enabled and its
    // object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;
    template <class T> T* AddComponent();

    // Lifecycle hooks, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contacts and trigger overlaps (engine/physics), sent after each fixed step to every
    // component on the objects involved, enabled or not.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Methods callable by name: timed calls, animation events, host callbacks.
    void BindMethod(const std::string& name, std::function<void()> fn);
    void BindMethod(const std::string& name, std::function<void(const std::string&)> fn);
    // Calls the method bound under name; false (and a log line) when there is none.
    bool CallMethod(const std::string& name);
    bool CallMethod(const std::string& name, const std::string& arg);
    bool HasMethod(const std::string& name) const;

    // Timed calls by name on the scaled game clock. Several series may share a name; they keep
    // running while the component is disabled or its object hidden, and end with the component.
    void Invoke(const std::string& method, float delay);
    void Invoke(const std::string& method, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Routines run synchronously up to their first wait; they stop when the object is hidden or
    // destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // False for components without per-frame hooks (transforms), so frames skip them.
    virtual bool WantsFrameCalls() const { return true; }

    // For tools and scenario dumps: a one-line description of the component's state.
    virtual std::string Describe() const;

    // A small number for this object's concrete class (1, 2, ...), given on first use and kept, so
    // lookups by type need no dynamic_cast once a class has been asked about (ComponentAs).
    int TypeIndex() const {
        if (!typeIndex_) typeIndex_ = RegisterTypeIndex();
        return typeIndex_;
    }

protected:
    friend class GameObject;
    friend class World;
    void DestroyNow() override;

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool inStartQueue_ = false;
    bool destroyHookRan_ = false;  // OnDestroy runs once, even when a hook re-enters destruction
    int liveIndex_ = -1;
    mutable int typeIndex_ = 0;
    int RegisterTypeIndex() const;
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::unordered_map<std::string, std::function<void(const std::string&)>> methods1_;
};

namespace detail {
// Where a T sits inside objects of each concrete class, by type index: learnt with one dynamic_cast
// per class and T, then a table look-up. Components are looked up on the game's thread only.
template <class T>
struct ComponentOffsets {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNotA = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t>& Table() {
        static std::vector<std::ptrdiff_t> table;
        return table;
    }
};
}  // namespace detail

// dynamic_cast<T*>(c) for components, without its cost after the first ask per class and T.
template <class T>
T* ComponentAs(const Component* c) {
    if (!c) return nullptr;
    using Offsets = detail::ComponentOffsets<std::remove_const_t<T>>;
    auto& table = Offsets::Table();
    size_t i = size_t(c->TypeIndex());
    if (i >= table.size()) table.resize(i + 1, Offsets::kUnknown);
    std::ptrdiff_t& at = table[i];
    if (at == Offsets::kUnknown) {
        auto* p = dynamic_cast<const std::remove_const_t<T>*>(c);
        at = p ? reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(c) : Offsets::kNotA;
    }
    if (at == Offsets::kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(const_cast<Component*>(c));
    else return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + at);
}

// Game code derives its behaviours from this; the name is kept for readability.
using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine
