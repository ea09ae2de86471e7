#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<LogLevel> g_level{LogLevel::Warning};
std::atomic<int> g_errors{0};
std::atomic<int> g_warnings{0};
std::mutex g_mutex;
FILE* g_file = nullptr;
std::string g_path;
long g_maxBytes = Log::kMaxFileBytes;

// Under g_mutex: starts a new file once the current one holds maxBytes.
void RollIfFull() {
    if (!g_file || std::ftell(g_file) < g_maxBytes) return;
    std::fclose(g_file);
    std::rename(g_path.c_str(), (g_path + ".1").c_str());
    g_file = std::fopen(g_path.c_str(), "a");
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warn";
        case LogLevel::Info: return "info";
        case LogLevel::Debug: return "debug";
    }
    return "info";
}
}  // namespace

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == Tag(l)) return l;
    return std::nullopt;
}

void Log::SetFile(const std::string& path, long maxBytes) {
    std::lock_guard lock(g_mutex);
    if (g_file) { std::fclose(g_file); g_file = nullptr; }
    g_path = path;
    g_maxBytes = maxBytes;
    if (path.empty()) return;
    g_file = std::fopen(path.c_str(), "a");
    if (g_file) std::fseek(g_file, 0, SEEK_END);  // where an append stream starts is not fixed
    RollIfFull();
}

int Log::ErrorCount() { return g_errors; }
int Log::WarningCount() { return g_warnings; }

void Log::Write(LogLevel level, std::string_view message) {
    // Counted even when output is off, so tests can switch output off and still see faults.
    if (level == LogLevel::Error) ++g_errors;
    if (level == LogLevel::Warning) ++g_warnings;
    if (!g_enabled || level < g_level) return;
    const char* tag = Tag(level);
    std::lock_guard lock(g_mutex);
    std::fprintf(stderr, "[%s] %.*s\n", tag, int(message.size()), message.data());
    if (g_file) {
        // One line may not fill the file: a long one keeps its start.
        constexpr size_t kMaxLine = 16384;
        if (message.size() > kMaxLine)
            std::fprintf(g_file, "[%s] %.*s... (%zu bytes)\n", tag, int(kMaxLine), message.data(), message.size());
        else
            std::fprintf(g_file, "[%s] %.*s\n", tag, int(message.size()), message.data());
        std::fflush(g_file);
        RollIfFull();
    }
}

}  // namespace engine
