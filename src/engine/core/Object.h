#pragma once
// Base of everything that lives in the world (objects and their components), and Ref<T>,
// the weak handle that anything keeping an object beyond the current call must hold.
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

// Shared between an object and the handles to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroys at the end of the current frame (or after delay seconds of game time).
    static void Destroy(Object* obj, float delay = 0.0f);
    static void Destroy(const std::shared_ptr<ObjectLife>& life, float delay = 0.0f);
    // True once Destroy was asked for; the object still works until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    virtual std::string DebugName() const = 0;
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    friend class World;
    virtual void DestroyNow() = 0;  // runs the end-of-frame destruction
    void MarkDead() { life_->object = nullptr; }
    bool destroying_ = false;

private:
    std::shared_ptr<ObjectLife> life_;
};

// A weak, checked handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

// The class name of a type without its namespace ("PoolMgr").
std::string TypeName(const std::type_info& type);

// False for null and for destroyed objects (a pending Destroy still counts as alive).
inline bool IsAlive(const Object* p) { return p && p->Life()->object; }

}  // namespace engine
