#pragma once
// Templates (named builders of object trees) and other resources, loaded by path and cached.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class World;

// A template builds a fresh copy of an object tree. The copy's root is named like the template
// (the last part of its path); the builder fills it with components and children, and may leave
// the root inactive.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string path, Builder build);
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const Builder& builder() const { return build_; }

private:
    std::string path_, name_;
    Builder build_;
};

class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    void RegisterTemplate(const std::string& path, Template::Builder builder);
    // The template at path; nullptr and a log line when there is none.
    const Template* LoadTemplate(const std::string& path) const;
    bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

    // Other kinds of resource (sprites, clips, meshes): a loader per type, results cached by path.
    template <class T> void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
    }
    template <class T> std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
    }
    // Drops cached resources that nothing else holds.
    void UnloadUnusedAssets();
    int CachedCount() const { return int(cache_.size()); }

private:
    std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);

    World& world_;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

// Builds a copy of a template. parent nullptr: a root of the active scene. The copy is placed
// with its template's local values under the parent; hooks run when it ends up active.
GameObject* Instantiate(const Template* t, GameObject* parent = nullptr);
GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
// Shortcut for game code: the template at path, or nullptr.
const Template* LoadTemplate(const std::string& path);

}  // namespace engine
