#pragma once
// The object tree of the network notice. Plain objects for now; the widgets (frame image, texts,
// the quit button bound to NetworkTipsPanel::OnClickCloseBtn) go on the marked children.
//
//   NetworkTipsPanel            NetworkTipsPanel behaviour
//     Root                      inactive until shown (the behaviour's root)
//       Bg                      the box frame
//       Title                   title text
//       Content                 message text
//       CloseBtn                the quit button
#include "engine/core/GameObject.h"

namespace FrameWork {

class NetworkTipsPanel;

class NetworkTipsView {
public:
    // Builds the tree under parent (nullptr: a scene root) and returns the behaviour.
    static NetworkTipsPanel* Build(engine::GameObject* parent = nullptr);
};

}  // namespace FrameWork
