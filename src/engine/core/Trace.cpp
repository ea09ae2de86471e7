/*
 * Prints events while tracing is on and flushes each line, so output reaches a pipe without delay.
 */
#include "engine/core/Trace.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_trace = false;
}

void Trace::SetEnabled(bool on) { g_trace = on; }
bool Trace::Enabled() { return g_trace; }

void Trace::Emit(const std::string& kind, const std::string& details) {
    if (!g_trace) return;
    // Unscaled time goes on while the time scale is 0.
    std::printf("t=%.2f %s%s%s\n", Time::unscaledTime(), kind.c_str(), details.empty() ? "" : " ", details.c_str());
    std::fflush(stdout);
}

}  // namespace engine
