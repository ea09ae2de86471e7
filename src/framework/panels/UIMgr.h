#pragma once
// Opens and hides panels by name. A panel is made from its template the first time its name is
// opened, kept for the rest of the run and only hidden on closing, so the next opening shows the
// same object with the state it had.
//
//   UIMgr::Instance()->OpenUI("MapPanel", false, false);   // shows it, hides every other panel
//   UIMgr::Instance()->OpenUI("SkinPanel", false, true);   // shows it, leaves the others alone
//   UIMgr::Instance()->CloseUI("MapPanel");
//
// Panels hang under "Dialog/DialogRoot/NormalUI" (or "HintBoxUI" for tips), which survive scene
// changes. Opening and closing print "panel-open NAME" and "panel-close NAME" under --trace.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "base/Singleton.h"

class UIMgr : public FrameWork::Singleton<UIMgr> {
public:
    // Every panel made so far (never removed but by Clear) and the ones shown now, by name.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> UIDict;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> UIOpenDict;
    engine::Ref<engine::GameObject> UIRoot;      // "Dialog/DialogRoot/NormalUI"
    engine::Ref<engine::GameObject> TipsUIRoot;  // "Dialog/DialogRoot/HintBoxUI"

    // A fresh copy of the panel's template at the scene's top level, active and named name;
    // null (and a log line) for a name without a path or a path without a template.
    engine::GameObject* CreateUI(const std::string& name);
    // Shows the panel (making it on first use) and draws it over its siblings. closeOtherIs
    // false hides every other panel made so far, in the order they were made. A panel that
    // cannot be made gives null and changes nothing else.
    engine::GameObject* OpenUI(const std::string& uiName, bool isTips, bool closeOtherIs);
    void CloseUI(const std::string& uiName);
    // Hides uiObj when it is the panel registered under its name; uiState is not used.
    void CloseUI(engine::GameObject* uiObj, bool uiState);
    // As OpenUI, but always under NormalUI, and isHideOther true hides the others.
    engine::GameObject* MyOpenUI(const std::string& uiName, bool isHideOther);
    // The confirm dialog with its message and sure callback; null when it cannot be made.
    engine::GameObject* OpenTips(const std::string& str, std::function<void()> action);
    // The shown panel of that name, or null.
    engine::GameObject* GetOpenUI(const std::string& uiName) const;
    // Hides nothing: destroys every panel and forgets them all.
    void Clear();

    // Names of the panels made so far, in the order they were made.
    const std::vector<std::string>& MadeOrder() const { return madeOrder_; }

    UIMgr();

private:
    void HandlerClose(engine::GameObject* uiObj);
    // The made panel of a name, or null; forgets a panel that was destroyed from outside.
    engine::GameObject* Made(const std::string& name);
    // Finds the roots that are still missing and sets the panel canvas's match once found.
    void FindRoots();
    engine::GameObject* Open(const std::string& uiName, bool underTips, bool hideOthers);

    std::vector<std::string> madeOrder_;
    bool matchSet_ = false;
};
