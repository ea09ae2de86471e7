#pragma once
// The object tree of the start-up screen, built in code:
//
//   StartUpPanel                 canvas with the StartUpPanel behaviour
//     Background, Title
//     Desc                       the server's description (hidden until it arrives)
//     UpdateInfo                 progress area: Bar (filled image), ProgressText
//     UpdateTip                  the prompt (StartUpTipPanel): Box/Title, Box/Body, Box/Confirm, Box/Cancel
//     UpdateFail                 the notice (StartUpFailPanel): Box/Title, Box/FailText, Box/Retry, Box/Cancel
#include "engine/core/GameObject.h"

namespace FrameWork {

class StartUpPanel;

class StartUpView {
public:
    static StartUpPanel* Build(engine::GameObject* parent = nullptr);
};

}  // namespace FrameWork
