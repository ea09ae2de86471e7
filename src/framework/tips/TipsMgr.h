#pragma once
// Short floating messages ("toasts") over everything: each call makes one that drifts up while
// it fades and is gone after a second.
//
//   FrameWork::TipsMgr::Instance()->OpenTips(text, 0);
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "base/Singleton.h"

namespace engine {
class Template;
}

namespace FrameWork {

class TipsMgr : public Singleton<TipsMgr> {
public:
    static constexpr const char* tipsPath = "Prefabs/UIPrefabs/MoneyTipBG";

    // colorType 0 and 1 show white text; any other value keeps the template's colour.
    // Without the template or the toast layer nothing is shown. Returns the toast (or null), for a
    // screen that adds to it.
    engine::GameObject* OpenTips(const std::string& msg, int colorType);

    TipsMgr();

private:
    // Looked up again while missing, so a layer built after the first toast is still found.
    const engine::Template* Prefab();
    engine::Ref<engine::GameObject> tipsRoot;  // "Dialog/TipDialogRoot/TipsUI"
};

}  // namespace FrameWork
