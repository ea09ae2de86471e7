// Whole headless matches with the autopilot on each map: the match lines come in their order,
// the match reaches the result scene, and the same seed gives the same lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The defaults describe a run that never started: no lines, no result scene and an exit code that
// cannot pass for success.
struct MatchRun {
    std::vector<std::string> match;  // "t=... match ..." lines
    bool resultScene = false;
    int exitCode = -1;
};

// Runs the game as a child process and sorts its standard output line by line. The data directory
// is emptied first, so nothing saved by an earlier run can change the match.
MatchRun Play(int map, const std::string& dataDir) {
    std::filesystem::remove_all(dataDir);
    std::string script = std::string(ARENA_SOURCE_DIR) + "/tests/battle/autopilot/map" + std::to_string(map) + ".txt";
    // LANGUAGE, LC_ALL and LC_MESSAGES would take precedence over LANG, so they are unset to give
    // the run the same locale on every machine.
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + std::string(ARENA_BINARY_DIR) +
                      "/arena --headless --trace --seed 7 --data-dir " + dataDir + " --script " + script + " 2>/dev/null";
    MatchRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        std::istringstream in(line);
        std::string t, kind;
        in >> t >> kind;
        // rfind with position 0 is a prefix test: the first word must begin with "t=" and the
        // second be exactly "match". The scene line fails this, so it is looked for separately.
        if (t.rfind("t=", 0) == 0 && kind == "match") r.match.push_back(line);
        if (line.find(" scene GameOverScene") != std::string::npos) r.resultScene = true;
    }
    // pclose waits for the child and returns its wait status, from which the exit code has to be
    // extracted.
    r.exitCode = WEXITSTATUS(pclose(p));
    return r;
}

// The third word of a match line, after the time and "match"; empty when the line has fewer words.
std::string Kind(const std::string& line) {
    std::istringstream in(line);
    std::string t, m, kind;
    in >> t >> m >> kind;
    return kind;
}

class AutopilotMatch : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AutopilotMatch, PlaysToTheEndTheSameWayTwice) {
    int map = GetParam();
    // The process id keeps test processes running at once apart, and the two suffixes keep the
    // second run from seeing what the first one saved.
    std::string dir = (std::filesystem::temp_directory_path() / ("arena-autopilot-" + std::to_string(map) + "-" + std::to_string(::getpid()))).string();
    MatchRun a = Play(map, dir + "-a");
    MatchRun b = Play(map, dir + "-b");
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_TRUE(a.resultScene);
    // Fatal, because the checks below index the list; four lines are a start, a play, one event
    // and an end.
    ASSERT_GE(a.match.size(), 4u);
    // start, play, then warnings, sinkings and knock-outs, and the end last.
    EXPECT_EQ(Kind(a.match.front()), "start");
    EXPECT_NE(a.match.front().find("map=MyMap_" + std::to_string(map)), std::string::npos);
    EXPECT_EQ(Kind(a.match[1]), "play");
    EXPECT_EQ(Kind(a.match.back()), "end");
    int outs = 0;
    // Covers what lies between the first two lines and the last. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (size_t i = 2; i + 1 < a.match.size(); ++i) {
        std::string k = Kind(a.match[i]);
        bool props = k == "prop-take" || k == "prop-fire" || k == "prop-hit" || k == "launch" || k == "land" || k == "star";
        EXPECT_TRUE(k == "warn" || k == "sink" || k == "out" || k == "win" || props) << a.match[i];
        outs += k == "out";
    }
    EXPECT_GE(outs, 1);
    // Whole lines are compared, so the times and details must agree as well as the order of
    // events.
    EXPECT_EQ(a.match, b.match) << "the same seed plays the same match";
    for (auto& l : a.match) std::printf("%s\n", l.c_str());
    std::filesystem::remove_all(dir + "-a");
    std::filesystem::remove_all(dir + "-b");
}

INSTANTIATE_TEST_SUITE_P(Maps, AutopilotMatch, ::testing::Values(1, 2, 3));
