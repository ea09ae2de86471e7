// Runs the game binary headless and reads its trace, as a person checking a run would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {
// One parsed trace line: "t=8.03 scene Login" gives t 8.03, kind "scene" and details "Login".
struct TraceLine {
    double t;
    std::string kind, details;
};

// Returns the trace in the order printed. When the game cannot be started the result is empty and
// exitCode stays untouched, so callers preset it to a value they do not expect.
std::vector<TraceLine> RunGame(const std::string& args, int* exitCode = nullptr) {
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + std::string(ARENA_BINARY_DIR) + "/arena --headless --trace " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::vector<TraceLine> out;
    if (!p) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        // Output that is not a trace line is skipped.
        if (line.rfind("t=", 0) != 0) continue;
        std::istringstream in(line.substr(2));
        TraceLine l;
        in >> l.t >> l.kind;
        // Takes the rest of the line, spaces included, so details may hold several words; the
        // separating space and the newline are then cut off.
        std::getline(in, l.details);
        if (!l.details.empty() && l.details[0] == ' ') l.details.erase(0, 1);
        while (!l.details.empty() && l.details.back() == '\n') l.details.pop_back();
        out.push_back(l);
    }
    // pclose waits for the game to end, so files it wrote can be read once this function returns.
    int rc = pclose(p);
    if (exitCode) *exitCode = WEXITSTATUS(rc);
    return out;
}

// The folder is emptied first, since a leftover profile would turn a first launch into a returning
// one.
std::string TempDir(const char* name) {
    auto d = std::filesystem::temp_directory_path() / (std::string("arena-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d.string();
}
}  // namespace

TEST(StartupRun, LoadingThenLoginThenTutorialOnFirstLaunch) {
    std::string d = TempDir("first");
    int rc = -1;
    auto lines = RunGame("--seconds 12 --data-dir " + d, &rc);
    EXPECT_EQ(rc, 0);
    std::vector<std::string> scenes;
    double loginAt = -1;
    int finishedBeforeLogin = 0;
    for (auto& l : lines) {
        if (l.kind == "scene") {
            scenes.push_back(l.details);
            if (l.details == "Login" && loginAt < 0) loginAt = l.t;
        }
        // Counts the event only until the first Login scene. One sent later would slip past this
        // count, but the log check below, which allows a single line, would catch it.
        if (l.kind == "host" && l.details == "AdjustAnalytics.SendEvent xl3bqp" && loginAt < 0) ++finishedBeforeLogin;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Login", "MyGuidanceScene"}));
    EXPECT_GT(loginAt, 8.00);
    EXPECT_LT(loginAt, 8.10);
    EXPECT_EQ(finishedBeforeLogin, 1);
    // The desktop host keeps the event in the analytics log of the data folder.
    std::ifstream log(d + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_EQ(line.rfind("{\"time\":\"", 0), 0u) << line;
    EXPECT_NE(line.find(",\"token\":\"xl3bqp\"}"), std::string::npos) << line;
    EXPECT_FALSE(std::getline(log, line)) << "one event only: " << line;
    std::filesystem::remove_all(d);
}

// The first run lasts one second, far short of the login at about eight, and only stores the flag.
// The second run is long enough to pass the login and must go to the lobby instead of the
// tutorial.
TEST(StartupRun, ReturningPlayerGoesToTheLobbyAfterTheEntryEvent) {
    std::string d = TempDir("returning");
    std::string script = d + "/flag.txt";
    std::ofstream(script) << "set pref myGuidenceIsPlay 1\n";
    auto first = RunGame("--seconds 1 --data-dir " + d + " --script " + script);
    // The flag was committed by the first run: the second run reads it from the file.
    auto lines = RunGame("--seconds 9 --data-dir " + d);
    std::vector<std::string> seen;
    for (auto& l : lines)
        if (l.kind == "scene" || (l.kind == "host" && l.details.find("ym4cwd") != std::string::npos))
            seen.push_back(l.kind + " " + l.details);
    // Scenes and the host event are gathered in one list so that their order relative to each
    // other is checked, not just their presence.
    EXPECT_EQ(seen, (std::vector<std::string>{"scene Loading", "scene Login", "host AdjustAnalytics.SendEvent ym4cwd",
                                              "scene GameMain"}));
    std::filesystem::remove_all(d);
}

// Code 2 stands for refused options and 1 for a failed expectation; the last script fails because
// a run begins in the Loading scene.
TEST(StartupRun, BadArgumentsAndFailedExpectationsExitNonZero) {
    int rc = 0;
    RunGame("--window 12", &rc);
    EXPECT_EQ(rc, 2);
    RunGame("--ads maybe", &rc);
    EXPECT_EQ(rc, 2);
    std::string d = TempDir("fail");
    std::string script = d + "/s.txt";
    std::ofstream(script) << "expect scene GameMain\n";
    RunGame("--data-dir " + d + " --script " + script, &rc);
    EXPECT_EQ(rc, 1);
    std::filesystem::remove_all(d);
}

TEST(NetworkRun, NoticeButtonQuitsWithTheStoreCommitted) {
    std::string d = TempDir("network");
    int rc = -1;
    RunGame(std::string("--network none --data-dir ") + d + " --script " + ARENA_SOURCE_DIR +
                "/tests/scenarios/network_notice_quits.txt",
            &rc);
    EXPECT_EQ(rc, 0);
    auto store = engine::PreferenceStore::OpenFile(d + "/prefs.db");
    // The default of 0 differs from the expected 7, so a value that never reached the file shows
    // up as a failure.
    EXPECT_EQ(store->GetInt("marker", 0), 7);
    // Closes the database before its folder is deleted.
    store.reset();
    std::filesystem::remove_all(d);
}

namespace {
// What a run writes to standard error, line by line.
std::vector<std::string> ErrorLinesOf(const std::string& args) {
    // The order of the redirections matters: standard error is sent to the pipe first, then
    // standard output is dropped. The other way round both would be dropped.
    std::string cmd = std::string(ARENA_BINARY_DIR) + "/arena " + args + " 2>&1 >/dev/null";
    std::vector<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    // A line of text rather than an empty list, so a game that did not start cannot pass for a
    // quiet one.
    if (!p) return {"cannot start the game"};
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out.emplace_back(buf);
    pclose(p);
    return out;
}
// The lines still carry their newlines from fgets, so no separator is added.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l;
    return s;
}
}  // namespace

TEST(StartupRun, AFirstRunIsQuietOnStandardError) {
    std::string d = TempDir("quiet");
    // Headless: the loading screen, then the tutorial; nothing to act on, nothing written.
    auto headless = ErrorLinesOf("--headless --seconds 9 --data-dir " + d);
    EXPECT_TRUE(headless.empty()) << Joined(headless);
    // The game's own steps are there for whoever asks.
    std::filesystem::remove_all(d);
    // The folder was removed just before, so this is a first launch again and the gold amount
    // logged is 0.
    auto debug = ErrorLinesOf("--headless --seconds 9 --log debug --data-dir " + d);
    EXPECT_NE(Joined(debug).find("[debug] 金币数量  0\n"), std::string::npos) << Joined(debug);
    // With sound: a machine without a sound device gets one line about it, not the sound library's own.
    std::filesystem::remove_all(d);
    auto windowed = ErrorLinesOf("--frames 90 --data-dir " + d);
    // No line is right on a machine with sound and one on a machine without, so the test accepts
    // both but checks the wording of a line that does appear.
    EXPECT_LE(windowed.size(), 1u) << Joined(windowed);
    for (auto& l : windowed) EXPECT_EQ(l.rfind("[warn] audio: ", 0), 0u) << l;
    std::filesystem::remove_all(d);
}
