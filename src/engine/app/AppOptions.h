#pragma once
// The command line of the game binary.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string dataDir;
    std::optional<unsigned> seed;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS", local
    std::string script;
    std::string screenshot;
    std::string font;
    std::string network;  // none | lan | carrier
    std::string ads = "grant";  // grant | refuse | fail: what the desktop host's rewarded ads do
    int windowWidth = 375, windowHeight = 667;
    bool trace = false;
    bool dev = false;
    LogLevel logLevel = LogLevel::Warning;  // --log error|warn|info|debug


    // Parses argv; on a bad argument fills error and returns nothing.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // As Parse; with --script FILE the options of the file's first line "# args: ..." come first, so
    // that the same option on the command line wins. A file that cannot be read adds nothing (the
    // scenario runner reports it).
    static std::optional<AppOptions> ParseWithScript(const std::vector<std::string>& args, std::string& error);
    // The words after "# args:" on a scenario's first line, split as a shell does ('...', "...", \);
    // none for any other line. False, with error set, for a quote left open.
    static bool ScriptArgs(const std::string& firstLine, std::vector<std::string>& out, std::string& error);
    static const char* Usage();
};

}  // namespace engine
