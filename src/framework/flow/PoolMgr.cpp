/*
 * Hands out copies of templates and takes them back for reuse, with the object's name as the key
 * that joins the two. GetGameObject takes an idle copy or instantiates one; ReuseGameObject
 * deactivates a copy, parks it under the PoolGo holder and queues it. Clear destroys the queued
 * copies and the holder, which is made anew when next needed.
 */
#include "framework/flow/PoolMgr.h"

#include "engine/core/Transform.h"

namespace FrameWork {

using engine::GameObject;

PoolMgr::Pool* PoolMgr::GetGameObjectPool(const std::string& key) {
    for (auto& [k, p] : gameObjDict)
        if (k == key) return p.get();
    return nullptr;
}

GameObject* PoolMgr::PoolGo() {
    if (!poolGo) poolGo = GameObject::Create("PoolGo");
    return poolGo.get();
}

GameObject* PoolMgr::GetGameObject(const engine::Template* prefab, engine::Vector3 pos, GameObject* parent) {
    if (!prefab) return nullptr;
    GameObject* obj = nullptr;
    if (Pool* pool = GetGameObjectPool(prefab->name())) {
        auto r = pool->GetObj();
        obj = r.get();  // a dead entry reads null and is dropped
    }
    GameObject* holder = parent ? parent : PoolGo();
    if (!obj) {
        obj = engine::Instantiate(prefab, holder);
        if (!obj) return nullptr;
        // ReuseGameObject looks the pool up by this name, so an object renamed while in use goes
        // back into another pool.
        obj->SetName(prefab->name());
    } else {
        obj->SetParent(holder, false);
    }
    obj->transform()->SetLocalPosition(pos);
    obj->SetActive(true);
    return obj;
}

void PoolMgr::ReuseGameObject(GameObject* obj) {
    if (!engine::IsAlive(obj)) return;
    Pool* pool = GetGameObjectPool(obj->name());
    if (!pool) {
        gameObjDict.emplace_back(obj->name(), std::make_unique<Pool>());
        pool = gameObjDict.back().second.get();
    }
    engine::Ref<GameObject> ref(obj);
    // Already idle here: a second return would hand the same copy out twice.
    if (pool->Contains(ref)) return;
    obj->SetActive(false);
    obj->SetParent(PoolGo(), false);
    pool->PutObj(ref);
}

void PoolMgr::Clear() {
    for (auto& [k, p] : gameObjDict) p->Clear();
    gameObjDict.clear();
    if (poolGo) engine::Object::Destroy(poolGo.get());
    poolGo.reset();
}

void PoolMgr::ClearPool(const std::string& pName) {
    if (pName.empty()) return;
    // Empties the queue but keeps the pool's entry in gameObjDict.
    if (Pool* p = GetGameObjectPool(pName)) p->Clear();
}

}  // namespace FrameWork
