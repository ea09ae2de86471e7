#pragma once
// Components and behaviours: the lifecycle hooks, timed calls by name and routines.
#include <functional>
#include <string>
#include <unordered_map>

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
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::unordered_map<std::string, std::function<void(const std::string&)>> methods1_;
};

// Game code derives its behaviours from this; the name is kept for readability.
using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine
