#pragma once
// Scene objects: name, tag, layer, active flags, ordered children, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Template;
class Transform;
class World;

class GameObject : public Object {
public:
    // Made active, under parent (nullptr: a root of the active scene).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // A copy of a template (see Instantiate), optionally placed in world space before its hooks run.
    static GameObject* Build(const Template* t, GameObject* parent, const Vector3* position, const Quaternion* rotation);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        ++layerChanges_;
    }
    // Grows with every change of any object's layer (for caches of what a layer holds).
    static uint64_t layerChanges() { return layerChanges_; }
    std::string DebugName() const override { return Path(); }
    std::string Path() const;  // "Root/Child/Grandchild"

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int i) const;
    // Re-parents, keeping the world position (worldPositionStays) or the local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Child by relative path "A/B/C", inactive ones included; nullptr when absent.
    GameObject* FindChild(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* Root();

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds by absolute path ("Dialog/DialogRoot", persistent roots included, any active state),
    // or, for a plain name, the first active object of that name.
    static GameObject* Find(const std::string& pathOrName);

    // Marks the object's root to survive scene changes.
    void DontDestroyOnLoad();
    bool persistent() const;

    World& world() const { return *world_; }

protected:
    void DestroyNow() override;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class Scenes;
    friend class Resources;

    GameObject(std::string name, World* world, bool detached);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Component> t);
    void RecomputeActive();            // after a change of own flag or parent
    void Activate();                   // became active in hierarchy: hooks, then children
    void Deactivate();                 // became inactive: hooks, then children
    void RunEnable(Component* c);
    void RunDisable(Component* c);
    bool ParentActive() const;
    std::unique_ptr<GameObject> DetachFromParent();
    void CollectForDestroy(std::vector<GameObject*>& out);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool detached_ = false;  // being built by a template; not part of the world yet
    bool tearingDown_ = false;  // DestroyNow is running
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c));
        return raw;
    } else {
        AttachComponent(std::move(c));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto p = ComponentAs<T>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto p = ComponentAs<T>(c.get())) out.push_back(p);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_ && !detached_) return;
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto p = ComponentAs<T>(c.get())) {
                out.push_back(p);
                if (firstOnly) return;
            }
    for (auto& ch : children_) {
        ch->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto p = g->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T>
T* Component::AddComponent() { return gameObject_->AddComponent<T>(); }

}  // namespace engine
