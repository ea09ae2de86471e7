// The game binary's screen commands as a scenario author meets them: what a wrong step reports,
// and the screenshot a headless run writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string Scratch(const std::string& name) {
    // One folder per test process: suites of other checkouts on the same machine use the same names.
    auto dir = std::filesystem::temp_directory_path() / ("arena_screen_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Runs a scenario headless; returns the exit code and fills out with stdout.
int RunScript(const std::string& dir, const std::string& script, std::string& out, const std::string& extra = "") {
    std::ofstream(dir + "/s.txt") << script;
    std::string cmd = std::string(ARENA_BINARY_DIR) + "/arena --headless --seed 1 --data-dir " + dir + "/data --script " + dir +
                      "/s.txt " + extra + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    return WEXITSTATUS(pclose(p));
}

TEST(ScreenCommands, FailedStepsSayWhatWasThere) {
    struct Case {
        std::string script;
        const char* report;
    } cases[] = {
        {"tap LoadingScene/Canvas/Nothing\n", "no object at LoadingScene/Canvas/Nothing"},
        {"tap LoadingScene/Canvas/Title\n", "LoadingScene/Canvas/Title is not reachable: LoadingScene/Canvas/Background is on top"},
        {"expect text LoadingScene/Canvas/LoadingText \"LOADING ...\"\n", "reads \"LOADING\""},
        {"expect text LoadingScene/Canvas/ProgressBar x\n", "has no Text"},
        {"drag LoadingScene/Canvas/Background 10 up 1\n", "drag takes PATH DX DY SECONDS"},
        // Arena names longer than a file name may be, or leading out of the arenas' folder.
        {"match " + std::string(300, 'a') + "\n", "no arena aaaa"},
        {"match ../arenas/Test_Alone\n", "no arena ../arenas/Test_Alone"},
        {"match Test_Alone/\n", "no arena Test_Alone/"},
    };
    std::string dir = Scratch("fail");
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(RunScript(dir, c.script, out), 1) << c.script.substr(0, 80);
        EXPECT_NE(out.find(c.report), std::string::npos) << c.script.substr(0, 80) << " printed: " << out;
    }
}

TEST(ScreenCommands, HeadlessScreenshotWritesTheWindowSizedFrame) {
    std::string dir = Scratch("shot");
    std::string out;
    ASSERT_EQ(RunScript(dir, "wait 0.5\nscreenshot " + dir + "/mid.png\n", out, "--screenshot " + dir + "/last.png"), 0) << out;
    for (const char* name : {"/mid.png", "/last.png"}) {
        std::ifstream png(dir + name, std::ios::binary);
        ASSERT_TRUE(png) << name;
        unsigned char h[24] = {};
        png.read(reinterpret_cast<char*>(h), 24);
        EXPECT_EQ(h[1], 'P');
        EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 375) << name;
        EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 667) << name;
    }
}

}  // namespace
