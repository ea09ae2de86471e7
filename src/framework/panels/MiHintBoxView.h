#pragma once
// The consent box's object tree (no screen of the desktop game shows it):
//
//   MiHintBox                   MiHintBox behaviour, a canvas above the panels
//     Bg                        the shade and the card (hidden on agreeing)
//       Card/Title, Card/Content
//       Card/UserProtocolBtn, Card/PrivacyProtocolBtn   the two documents
//       Card/RefuseBtn, Card/AgreeBtn
#include "engine/core/GameObject.h"

class MiHintBox;

class MiHintBoxView {
public:
    static MiHintBox* Build(engine::GameObject* parent = nullptr);
};
