/*
 * Gives each object a shared life record, cleared on destruction so handles read null, and passes
 * destroy requests for live objects to the current world.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    World::Current().QueueDestroy(obj, delay);
}

std::string TypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : t.name();
    // With engine::PoolMgr the cut leaves PoolMgr; a failed demangle goes on with the raw name.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Object::Destroy(const std::shared_ptr<ObjectLife>& life, float delay) {
    if (life) Destroy(life->object, delay);
}

}  // namespace engine
