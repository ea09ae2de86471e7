#pragma once
// Logging behind a switch. Lines go to stderr and, once a file is set, to that file too.
// Arguments are streamed one after another: Log::Warn("bad key ", key, " = ", value).
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    // Empty closes the file. Once the file reaches maxBytes it is renamed to path + ".1" (replacing
    // the older one) and a new file begins, so the two hold at most twice that.
    static constexpr long kMaxFileBytes = 8L << 20;
    static void SetFile(const std::string& path, long maxBytes = kMaxFileBytes);
    static void Write(LogLevel level, std::string_view message);

    // Counts of lines written since start (tests use them to check that a fault was reported).
    static int ErrorCount();
    static int WarningCount();

    template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Join(a...)); }
    template <class... A> static void Warn(const A&... a) { Write(LogLevel::Warning, Join(a...)); }
    template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Join(a...)); }

    template <class... A> static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

}  // namespace engine
