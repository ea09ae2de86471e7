#pragma once
// One toast: shows its text, rises 150 units over 5 s while its text fades over 3 s, and is
// destroyed 1 s after it was filled, so only the first second of the motion is seen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Tips : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;

    void SetMassage(const std::string& msg, int colorType);

    static constexpr float kLifetime = 1.0f;
    static constexpr float kRise = 150.0f;

    Tips();
    void Start() override;
};
