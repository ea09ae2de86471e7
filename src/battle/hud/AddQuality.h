#pragma once
// A floating "+quality" text: it rises 80, grows to full size and fades out in 1 s, then hides;
// hidden, it waits small, white and back down for its next showing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class Text; }

class AddQuality : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Text> txt;
    float quality = 0;

private:
    float startY_ = 0;
};
