#pragma once
// Base of most panels: Close through the panel manager, and the hooks the open and close
// animations call by name ("OpenStart", "OpenFinish", "CloseStart", "CloseFinish",
// "PlayCloseAni", "Close").
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace FrameWork {

class BaseUI : public engine::MonoBehaviour {
public:
    BaseUI();

    // The panel's animator, set on its template; may be absent.
    engine::Ref<engine::Animator> animator;
    // True while an open or close animation runs.
    bool isAnimating = false;

    // Hides the panel through the manager.
    virtual void Close();
    // Without an animator: Close at once. With one: plays "Close" unless an animation runs.
    virtual void PlayCloseAni();
    virtual void OpenStart();
    virtual void OpenFinish();
    virtual void CloseStart();
    // Ends the close animation by closing the panel.
    virtual void CloseFinish();
};

}  // namespace FrameWork
