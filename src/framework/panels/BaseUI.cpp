/*
 * Binds the panel's hooks to names so that animations can call them, and closes through UIMgr,
 * either at once or when the Close animation reaches CloseFinish.
 */
#include "framework/panels/BaseUI.h"

#include "framework/panels/UIMgr.h"

namespace FrameWork {

BaseUI::BaseUI() {
    BindMethod("Close", [this] { Close(); });
    BindMethod("PlayCloseAni", [this] { PlayCloseAni(); });
    BindMethod("OpenStart", [this] { OpenStart(); });
    BindMethod("OpenFinish", [this] { OpenFinish(); });
    BindMethod("CloseStart", [this] { CloseStart(); });
    BindMethod("CloseFinish", [this] { CloseFinish(); });
}

void BaseUI::Close() { UIMgr::Instance()->CloseUI(gameObject(), true); }

void BaseUI::PlayCloseAni() {
    engine::Animator* a = animator.get();
    if (!a) {
        Close();
        return;
    }
    // This only starts the animation; isAnimating is raised by CloseStart, and CloseFinish does
    // the actual closing.
    if (!isAnimating) a->Play("Close");
}

void BaseUI::OpenStart() { isAnimating = true; }
void BaseUI::OpenFinish() { isAnimating = false; }
void BaseUI::CloseStart() { isAnimating = true; }

void BaseUI::CloseFinish() {
    isAnimating = false;
    Close();
}

}  // namespace FrameWork
