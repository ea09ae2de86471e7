#pragma once
// One line per event on stdout under --trace: "t=<game seconds> <kind> <details>".
#include <string>

namespace engine {

class Trace {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    static void Emit(const std::string& kind, const std::string& details);
};

}  // namespace engine
