#pragma once
// Single instances of the game's managers.
//
// Singleton<T>: a plain object made on first request, alive for the whole process.
// MonoSingleton<T>: a behaviour on a scene object that survives scene changes; it adopts an
// existing object of its type or makes one named after the type.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace FrameWork {

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!IsCreate) CreateInstance();
        return sInstance;
    }
    static void ReleaseInstance() {
        delete sInstance;
        sInstance = nullptr;
        IsCreate = false;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    static inline T* sInstance = nullptr;
    static inline bool IsCreate = false;

private:
    static void CreateInstance() {
        if (IsCreate) return;
        // Set before the constructor runs: a request from inside it gets null, not a second copy.
        IsCreate = true;
        try {
            sInstance = new T();
        } catch (const std::exception& e) {
            // Allow a later attempt instead of answering null for the rest of the run.
            engine::Log::Error("could not make ", typeid(T).name(), ": ", e.what());
            IsCreate = false;
            sInstance = nullptr;
        }
    }
};

// The short name of a type: the class name without namespace.
std::string ShortTypeName(const std::type_info& t);

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        // An instance that went without its destruction hook (its world ended) counts as none.
        if (IsCreate && !sInstance && !creating_) IsCreate = false;
        if (!IsCreate) CreateInstance();
        return sInstance.get();
    }

    static void CreateInstance() {
        if (IsCreate) return;
        IsCreate = true;
        creating_ = true;
        struct Done { ~Done() { creating_ = false; } } done;
        auto found = engine::World::Current().FindObjectsOfType<T>();
        if (found.size() == 1) {
            sInstance = found[0];
            sInstance->gameObject()->SetName(ShortTypeName(typeid(T)));
            sInstance->gameObject()->DontDestroyOnLoad();
            return;
        }
        for (T* t : found) engine::Object::Destroy(t->gameObject());
        // Made while IsCreate is set; the creation hook adopts it (sInstance is still none).
        auto* go = engine::GameObject::Create(ShortTypeName(typeid(T)));
        sInstance = go->AddComponent<T>();
        go->DontDestroyOnLoad();
    }

    static void ReleaseInstance() {
        if (sInstance) {
            engine::Object::Destroy(sInstance->gameObject());
            sInstance.reset();
            IsCreate = false;
        }
    }

protected:
    virtual void Init() {}

    void Awake() override {
        if (!sInstance) {
            sInstance = static_cast<T*>(this);
            IsCreate = true;
            Init();
        }
    }
    // A duplicate that goes away leaves the real instance in place.
    void OnDestroy() override { ClearIfInstance(); }
    void OnApplicationQuit() override { ClearIfInstance(); }

    static inline engine::Ref<T> sInstance;
    static inline bool IsCreate = false;

private:
    void ClearIfInstance() {
        if (sInstance.get() == static_cast<T*>(this)) {
            sInstance.reset();
            IsCreate = false;
        }
    }
    static inline bool creating_ = false;
};

}  // namespace FrameWork
