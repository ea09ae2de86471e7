#pragma once
// The command line of the game binary.
#include <optional>
#include <string>
#include <vector>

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

    // Parses argv; on a bad argument fills error and returns nothing.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace engine
