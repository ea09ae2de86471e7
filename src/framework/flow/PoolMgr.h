#pragma once
// Pools of idle copies of templates, keyed by name; emptied on every scene change.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "base/Singleton.h"

namespace FrameWork {

template <class T>
class ObjectPool {
public:
    // The oldest queued item, or none.
    T GetObj() {
        if (queue.empty()) return T();
        T t = queue.front();
        queue.pop_front();
        return t;
    }
    void PutObj(T obj) { queue.push_back(obj); }
    void Clear() {
        while (!queue.empty()) {
            T t = GetObj();
            if (t) engine::Object::Destroy(t.get());
        }
    }
    bool Contains(const T& obj) const {
        for (auto& q : queue)
            if (q == obj) return true;
        return false;
    }
    std::deque<T> queue;
};

class PoolMgr : public MonoSingleton<PoolMgr> {
public:
    using Pool = ObjectPool<engine::Ref<engine::GameObject>>;

    // A copy of the template under parent (or the holder) at local position pos, active;
    // null for a null template.
    engine::GameObject* GetGameObject(const engine::Template* prefab, engine::Vector3 pos, engine::GameObject* parent);
    // Deactivates the object and queues it under its current name.
    void ReuseGameObject(engine::GameObject* obj);
    Pool* GetGameObjectPool(const std::string& key);
    void Clear();
    void ClearPool(const std::string& pName);
    engine::GameObject* PoolGo();

private:
    // Insertion order kept, so Clear runs in the order the pools were made.
    std::vector<std::pair<std::string, std::unique_ptr<Pool>>> gameObjDict;
    engine::Ref<engine::GameObject> poolGo;
};

}  // namespace FrameWork

// The older static pool; only its release operation is used.
class PoolManager {
public:
    static void MyDestory(engine::GameObject* game) {
        if (engine::IsAlive(game)) game->SetActive(false);
    }
};
