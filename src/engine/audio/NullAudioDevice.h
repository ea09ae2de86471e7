#pragma once
// Headless audio: no output, but voices start, advance with Update(dt), loop and end as they would when heard.
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    bool IsAudible() const override { return false; }
    const char* BackendName() const override { return "null"; }
};

}  // namespace engine
