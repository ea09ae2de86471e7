/*
 * Keeps templates by path and other resources by type and path. A resource load tries the cache
 * first, then the loader registered for the type, and stores what that returned. Both Instantiate
 * forms end in GameObject::Build, with null placement when no position and rotation were given.
 */
#include "engine/core/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Template::Template(std::string path, Builder build) : path_(std::move(path)), build_(std::move(build)) {
    // UI/Panel gives the name Panel; a path without a slash is the name itself.
    auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void Resources::RegisterTemplate(const std::string& path, Template::Builder builder) {
    // Registering a path again frees the earlier template, so pointers to it must not be kept
    // across that.
    templates_[path] = std::make_unique<Template>(path, std::move(builder));
}

const Template* Resources::LoadTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::Error("no template at path ", path);
        return nullptr;
    }
    return it->second.get();
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto lit = loaders_.find(type);
    if (lit == loaders_.end()) {
        Log::Error("no loader for the kind of resource at ", path);
        return nullptr;
    }
    std::shared_ptr<void> r;
    World::Guard(nullptr, "resource load", [&] { r = lit->second(path); });
    // A null result is never cached, so the next load of this path runs the loader again.
    if (!r) {
        Log::Error("no resource at path ", path);
        return nullptr;
    }
    cache_[key] = r;
    return r;
}

void Resources::UnloadUnusedAssets() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one means the cache is the last holder; erase hands back the next valid
        // iterator.
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

const Template* LoadTemplate(const std::string& path) { return World::Current().resources().LoadTemplate(path); }

GameObject* Instantiate(const Template* t, GameObject* parent) {
    if (!t) {
        Log::Error("Instantiate of a missing template");
        return nullptr;
    }
    return GameObject::Build(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, GameObject* parent) {
    if (!t) {
        Log::Error("Instantiate of a missing template");
        return nullptr;
    }
    return GameObject::Build(t, parent, &position, &rotation);
}

}  // namespace engine
