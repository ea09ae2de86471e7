#pragma once
// Logging behind a switch and a level. Lines go to stderr and, once a file is set, to that file too.
// Arguments are streamed one after another: Log::Warn("bad key ", key, " = ", value).
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// From the most talkative to the least; a line is written when it is at or above the set level.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    // The lowest level written (warn unless set): debug lines trace the game's own steps, info lines
    // tell what the run found, warnings and errors ask for something to be done.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // "error", "warn", "info" or "debug".
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    // Empty closes the file. Once the file reaches maxBytes it is renamed to path + ".1" (replacing
    // the older one) and a new file begins, so the two hold at most twice that.
    static constexpr long kMaxFileBytes = 8L << 20;
    static void SetFile(const std::string& path, long maxBytes = kMaxFileBytes);
    static void Write(LogLevel level, std::string_view message);

    // Counts of lines logged since start, written or not (tests use them to check that a fault was
    // reported).
    static int ErrorCount();
    static int WarningCount();

    template <class... A> static void Debug(const A&... a) { Emit(LogLevel::Debug, a...); }
    template <class... A> static void Info(const A&... a) { Emit(LogLevel::Info, a...); }
    template <class... A> static void Warn(const A&... a) { Emit(LogLevel::Warning, a...); }
    template <class... A> static void Error(const A&... a) { Emit(LogLevel::Error, a...); }

    template <class... A> static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }

private:
    // Lines below the level are not even joined (debug lines run every frame in places).
    template <class... A> static void Emit(LogLevel level, const A&... a) {
        if (level < LogLevel::Warning && level < Level()) return;
        Write(level, Join(a...));
    }
};

}  // namespace engine
