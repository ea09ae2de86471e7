#pragma once
// Whether developer shortcuts (test keys and test buttons) act: on only when the game runs with
// --dev, so a player's build ignores them. Tests switch it on with SetForTests.
#include <optional>

namespace FrameWork {

class DevMode {
public:
    static bool IsOn();
    // Overrides the command line (a test); nullopt goes back to it.
    static void SetForTests(std::optional<bool> on) { override_ = on; }

private:
    static inline std::optional<bool> override_;
};

}  // namespace FrameWork
