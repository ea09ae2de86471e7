/*
 * Makes panels from templates on first opening and keeps them for reuse. UIDict holds the panels
 * made, UIOpenDict those opened and not closed since, and madeOrder_ the order they were made in.
 * The opening calls all end in Open, which reuses or creates a panel, shows it and can close the
 * others; closing only deactivates. Lookups in UIDict go through Made, which forgets panels
 * destroyed elsewhere.
 */
#include "framework/panels/UIMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "framework/panels/TipsUI.h"
#include "framework/panels/UIPath.h"
#include "base/Utils.h"

using engine::GameObject;

UIMgr::UIMgr() {
    UIDict.reserve(20);
    UIOpenDict.reserve(20);
    FindRoots();
}

// Runs in the constructor and again at each opening, because the dialog layer may not exist yet
// the first time. What was found is not searched for again while it lives, and the scaler is
// matched only once.
void UIMgr::FindRoots() {
    if (!matchSet_) {
        if (GameObject* root = GameObject::Find("Dialog/DialogRoot")) {
            if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) {
                scaler->matchWidthOrHeight = FrameWork::Utils::GetMatchSceenAdjustor();
                matchSet_ = true;
            }
        }
    }
    if (!UIRoot) UIRoot = GameObject::Find("Dialog/DialogRoot/NormalUI");
    if (!TipsUIRoot) TipsUIRoot = GameObject::Find("Dialog/DialogRoot/HintBoxUI");
}

GameObject* UIMgr::CreateUI(const std::string& name) {
    const std::string* path = UIPath::Path().Find(name);
    if (!path) {
        engine::Log::Error("========UIPath找不到==========", name);
        return nullptr;
    }
    // Asking first turns an unregistered path into the two errors below and a null result.
    const engine::Template* t = engine::World::Current().resources().HasTemplate(*path)
                                    ? engine::World::Current().resources().LoadTemplate(*path)
                                    : nullptr;
    if (!t) {
        engine::Log::Error("======UIPath==找不到==========", *path);
        engine::Log::Error("========UIPath找不到==========", name);
        return nullptr;
    }
    GameObject* go = engine::Instantiate(t, nullptr);
    if (!go) return nullptr;
    if (!go->activeSelf()) go->SetActive(true);
    // Activation hooks may destroy it; a destroyed copy is as good as none.
    if (!engine::IsAlive(go) || go->IsDestroying()) return nullptr;
    // The object's name must equal its key in UIDict, since closing by object looks the panel up
    // by name.
    go->SetName(name);
    return go;
}

// Returns the live panel or null. A dead one leaves all three containers together; otherwise
// making it again would put its name into madeOrder_ twice.
GameObject* UIMgr::Made(const std::string& name) {
    auto it = UIDict.find(name);
    if (it == UIDict.end()) return nullptr;
    GameObject* go = it->second.get();
    if (go && !go->IsDestroying()) return go;
    // Destroyed from outside (or its world ended): make it again on the next opening.
    UIDict.erase(it);
    UIOpenDict.erase(name);
    std::erase(madeOrder_, name);
    return nullptr;
}

GameObject* UIMgr::Open(const std::string& uiName, bool underTips, bool hideOthers) {
    FindRoots();
    GameObject* panel = Made(uiName);
    if (panel) {
        panel->SetActive(true);
    } else {
        panel = CreateUI(uiName);
        if (!panel) return nullptr;
        // The choice of parent counts only when the panel is made; a reused one stays where it is,
        // whatever underTips says.
        GameObject* parent = underTips ? TipsUIRoot.get() : UIRoot.get();
        if (parent) panel->SetParent(parent, false);
        else engine::Log::Warn("UIMgr: no panel root for ", uiName, "; it stays at the scene's top level");
        UIDict[uiName] = panel;
        madeOrder_.push_back(uiName);
    }
    // Held by reference because activating the root or closing other panels can run hooks that
    // destroy this one; the result is then null.
    engine::Ref<GameObject> kept(panel);
    UIOpenDict[uiName] = kept;
    engine::Trace::Emit("panel-open", uiName);

    if (GameObject* root = UIRoot.get(); root && !root->activeSelf()) root->SetActive(true);

    if (hideOthers) {
        // The names as they stood when the walk began: a hook that opens a panel meanwhile
        // leaves that panel as it leaves it.
        const std::vector<std::string> names = madeOrder_;
        // Closing may also erase a dead panel's name from madeOrder_, which would upset a walk
        // over the member itself.
        for (const std::string& name : names)
            if (name != uiName) CloseUI(name);
    }
    // As last sibling the panel lies over the others under the same parent, also when it is
    // reused.
    if (GameObject* p = kept.get()) p->transform()->SetAsLastSibling();
    return kept.get();
}

GameObject* UIMgr::OpenUI(const std::string& uiName, bool isTips, bool closeOtherIs) {
    // The flag is inverted on the way: closeOtherIs false closes the other panels, as isHideOther
    // true does in MyOpenUI.
    return Open(uiName, isTips, !closeOtherIs);
}

GameObject* UIMgr::MyOpenUI(const std::string& uiName, bool isHideOther) { return Open(uiName, false, isHideOther); }

void UIMgr::CloseUI(const std::string& uiName) {
    if (GameObject* panel = Made(uiName)) HandlerClose(panel);
}

void UIMgr::CloseUI(GameObject* uiObj, bool) {
    if (!uiObj) return;
    // Only the very panel registered under that name: an unrelated object that happens to
    // share a panel's name must not hide the panel.
    if (Made(uiObj->name()) == uiObj) HandlerClose(uiObj);
}

// The name is copied first because hooks run by the deactivation may destroy the object, which is
// not touched afterwards. The trace is written only if the panel was active, so closing it twice
// reports one close.
void UIMgr::HandlerClose(GameObject* uiObj) {
    std::string name = uiObj->name();
    bool wasShown = uiObj->activeSelf();
    uiObj->SetActive(false);
    UIOpenDict.erase(name);
    if (wasShown) engine::Trace::Emit("panel-close", name);
}

// The data is set after opening, so a dialog that is already up takes the new message and action
// in place of the old ones.
GameObject* UIMgr::OpenTips(const std::string& str, std::function<void()> action) {
    GameObject* dialog = OpenUI("TipsUI", true, false);
    if (!dialog) return nullptr;
    if (auto* tips = dialog->GetComponent<TipsUI>()) tips->SetData(str, std::move(action));
    return dialog;
}

// Null for a panel that was not opened, was closed, or has been destroyed since; nothing is
// created here.
GameObject* UIMgr::GetOpenUI(const std::string& uiName) const {
    auto it = UIOpenDict.find(uiName);
    return it == UIOpenDict.end() ? nullptr : it->second.get();
}

// Destroys the panels instead of hiding them, so the next opening makes each from its template
// again. The roots stay known.
void UIMgr::Clear() {
    UIOpenDict.clear();
    for (auto& [name, panel] : UIDict)
        if (GameObject* go = panel.get()) engine::Object::Destroy(go);
    UIDict.clear();
    madeOrder_.clear();
}
