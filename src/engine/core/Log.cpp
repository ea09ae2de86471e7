#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<int> g_errors{0};
std::atomic<int> g_warnings{0};
std::mutex g_mutex;
FILE* g_file = nullptr;
}  // namespace

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) { std::fclose(g_file); g_file = nullptr; }
    if (!path.empty()) g_file = std::fopen(path.c_str(), "a");
}

int Log::ErrorCount() { return g_errors; }
int Log::WarningCount() { return g_warnings; }

void Log::Write(LogLevel level, std::string_view message) {
    // Counted even when output is off, so tests can switch output off and still see faults.
    if (level == LogLevel::Error) ++g_errors;
    if (level == LogLevel::Warning) ++g_warnings;
    if (!g_enabled) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warn" : "info";
    std::lock_guard lock(g_mutex);
    std::fprintf(stderr, "[%s] %.*s\n", tag, int(message.size()), message.data());
    if (g_file) {
        std::fprintf(g_file, "[%s] %.*s\n", tag, int(message.size()), message.data());
        std::fflush(g_file);
    }
}

}  // namespace engine
