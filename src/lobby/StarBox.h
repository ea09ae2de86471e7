#pragma once
// The hall's star total: the number of stars, rewritten whenever it changes and pulsing when
// stars are added.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class StarBox : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> cntText;

    void OnEnable() override;
    void OnDisable() override;
    void OnChangeStarEvent(int value);

private:
    engine::TweenHandle pulse_;
};
