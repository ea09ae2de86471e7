#pragma once
// The no-ad box's object tree, a persistent canvas above the panels and below the phone host's
// own screens:
//
//   NoADSTipsPanel              NoADSTipsPanel behaviour
//     Root                      inactive until shown
//       Shade                   dims the screen and takes its touches
//       Bg                      the white card
//         Header/Title          "Notice"
//         Content               the message
//         CloseBtn              the close button (OnClickCloseBtn)
#include "engine/core/GameObject.h"

class NoADSTipsPanel;

class NoADSTipsView {
public:
    static constexpr int kSortingOrder = 900;
    static NoADSTipsPanel* Build(engine::GameObject* parent = nullptr);
    // The box of the run, beside the ad services: made once and kept across scenes.
    static void BuildPersistent();
};
