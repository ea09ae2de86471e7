/*
 * Builds each toast from the template under the toast layer and leaves its text and lifetime to
 * the Tips component. Toasts are not pooled or counted, so several can be up at once.
 */
#include "framework/tips/TipsMgr.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/tips/Tips.h"

namespace FrameWork {

TipsMgr::TipsMgr() { tipsRoot = engine::GameObject::Find("Dialog/TipDialogRoot/TipsUI"); }

const engine::Template* TipsMgr::Prefab() {
    // The template belongs to the current world's resources: ask them, not a kept pointer.
    auto& res = engine::World::Current().resources();
    return res.HasTemplate(tipsPath) ? res.LoadTemplate(tipsPath) : nullptr;
}

engine::GameObject* TipsMgr::OpenTips(const std::string& msg, int colorType) {
    if (!tipsRoot) tipsRoot = engine::GameObject::Find("Dialog/TipDialogRoot/TipsUI");
    engine::GameObject* root = tipsRoot.get();
    const engine::Template* prefab = Prefab();
    if (!root || !prefab) return nullptr;
    engine::GameObject* toast = engine::Instantiate(prefab, root);
    if (!toast) return nullptr;
    // Last among its siblings, the newest toast draws over the earlier ones.
    toast->transform()->SetAsLastSibling();
    toast->transform()->SetLocalScale(engine::Vector3::one());
    // A template without Tips still gives a toast, but one with no message and no timer started
    // here.
    if (auto* tips = toast->GetComponent<Tips>()) tips->SetMassage(msg, colorType);
    return toast;
}

}  // namespace FrameWork
