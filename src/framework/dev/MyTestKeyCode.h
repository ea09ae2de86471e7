#pragma once
// A per-frame developer key hook; it has no keys yet.
#include "engine/core/Component.h"

class MyTestKeyCode : public engine::Component {
public:
    void Update() override {}
};
