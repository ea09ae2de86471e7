// Which shared libraries a run of the game maps, as the dynamic loader reports them: a run loads
// only what it uses (the window and sound libraries bring some fifty more with them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Every library the loader mapped during the run, at start or opened later, by file name.
std::set<std::string> LibrariesMappedBy(const std::string& args) {
    const std::string cmd = "LD_DEBUG=files " + std::string(ARENA_BINARY_DIR) + "/arena " + args + " 2>&1 >/dev/null";
    std::set<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        const std::string line(buf);
        const size_t at = line.find("file=");
        if (at == std::string::npos || line.find("generating link map") == std::string::npos) continue;
        const size_t end = line.find_first_of(" [;\n", at + 5);
        out.insert(std::filesystem::path(line.substr(at + 5, end - at - 5)).filename().string());
    }
    pclose(p);
    return out;
}

std::string Listed(const std::set<std::string>& s) {
    std::string r;
    for (const auto& x : s) r += x + " ";
    return r;
}

}  // namespace

TEST(LoadedLibraries, ARunMapsOnlyWhatItUses) {
    const auto dir = std::filesystem::temp_directory_path() / ("arena-libs-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::string args;
        std::set<std::string> absent;  // prefixes of library file names
    };
    const std::set<std::string> windowAndSound = {"libSDL2", "libX11", "libxcb", "libwayland", "libdecor", "libxkbcommon",
                                                  "libpulse", "libasound", "libdbus", "libsndfile", "libharfbuzz",
                                                  "libglib", "libfreetype", "libfontconfig", "libEGL_mesa", "libgallium"};
    const Case cases[] = {
        // A whole match headless: text laid out with the font, but nothing drawn and nothing heard.
        {"headless match", "--headless --seconds 22 --script \"wait 9 / match 1 / autopilot on\"", windowAndSound},
        // Pixels offscreen for a screenshot: the GL driver, still no window, sound or shaping library.
        {"offscreen screenshot", "--headless --frames 2 --screenshot " + (dir / "shot.png").string(),
         {"libSDL2", "libpulse", "libasound", "libsndfile", "libharfbuzz", "libfreetype"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto mapped = LibrariesMappedBy(c.args + " --data-dir " + (dir / "data").string());
        ASSERT_TRUE(mapped.count("libc.so.6")) << "the loader reported nothing: " << Listed(mapped);
        for (const auto& name : mapped)
            for (const auto& prefix : c.absent) EXPECT_NE(name.rfind(prefix, 0), 0u) << name << " is mapped";
    }
    std::filesystem::remove_all(dir);
}
