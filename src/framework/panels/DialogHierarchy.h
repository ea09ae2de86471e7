#pragma once
// The dialog layer that lives for the whole run, built once by the start-up scene:
//
//   Dialog                      survives scene changes
//     UICamera                  the interface camera's object
//     EventSystem               (when the world has none yet)
//     DialogRoot                panel canvas (scaler matched by UIMgr)
//       NormalUI                parent of ordinary panels (safe area)
//       HintBoxUI               parent of tip panels (safe area)
//     TipDialogRoot             canvas over the panels; TipDialogRoot behaviour
//       TipsUI                  toast layer (safe area)
//       tipKuang                the division tip frame, hidden; child "Text"
//       LoadPanelAnim           the loading overlay, hidden
//
// It also registers the framework's templates: the toast "Prefabs/UIPrefabs/MoneyTipBG", the
// confirm dialog "Prefabs/Dialog/TipsUI", and, for every panel name whose own template is not
// registered yet, a bare one that holds only the panel's root.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Resources;
}

namespace FrameWork {

// Returns the "Dialog" root; a second call finds the first one and builds nothing.
engine::GameObject* BuildDialogHierarchy();
// The templates alone (BuildDialogHierarchy calls it).
void RegisterDialogTemplates(engine::Resources& resources);
// False for a panel whose screen is not built yet (it got the bare template): screens that
// would open it log and go on instead.
bool HasPanelScreen(const std::string& uiName);

// Interface colours shared by the framework's own templates.
namespace DialogLook {
inline constexpr const char* kPanelSprite = "UI/Panel/Dialog";
inline constexpr const char* kHeaderSprite = "UI/Header/Dialog";
inline constexpr const char* kConfirmSprite = "UI/Button/Confirm";
inline constexpr const char* kCloseSprite = "UI/Icon/Close";
}  // namespace DialogLook

}  // namespace FrameWork
