#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    World::Current().QueueDestroy(obj, delay);
}

void Object::Destroy(const std::shared_ptr<ObjectLife>& life, float delay) {
    if (life) Destroy(life->object, delay);
}

}  // namespace engine
