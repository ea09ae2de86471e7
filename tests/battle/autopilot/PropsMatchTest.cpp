// Whole headless matches with every prop unlocked: on each map every prop kind is fired and a
// launcher throws a car, counted from the match lines; the same seed gives the same lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays one match in a child process and returns its match lines. The exit status is not passed
// on; the caller judges the run by the lines and by resultScene.
std::vector<std::string> Play(int map, int seed, const std::string& dataDir, bool& resultScene) {
    std::filesystem::remove_all(dataDir);
    std::string script = std::string(ARENA_SOURCE_DIR) + "/tests/battle/autopilot/props_map" + std::to_string(map) + ".txt";
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + std::string(ARENA_BINARY_DIR) + "/arena --headless --trace --seed " +
                      std::to_string(seed) + " --data-dir " + dataDir + " --script " + script + " 2>/dev/null";
    std::vector<std::string> lines;
    // Set before the process is started, so the early return below also leaves it false, with an
    // empty list.
    resultScene = false;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return lines;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        // The spaces on both sides keep longer words that contain "match" from counting.
        if (line.find(" match ") != std::string::npos) lines.push_back(line);
        if (line.find(" scene GameOverScene") != std::string::npos) resultScene = true;
    }
    pclose(p);
    std::filesystem::remove_all(dataDir);
    return lines;
}

// The word after "key=" in a line, or "".
std::string Field(const std::string& line, const std::string& key) {
    // The leading space makes the key match as a whole word. For " kind=oil", at is the index of
    // the space, and at + 4 + 2 skips the space, the key and the equals sign to reach "oil".
    auto at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    std::istringstream in(line.substr(at + key.size() + 2));
    std::string v;
    in >> v;
    return v;
}

// Each map has its own seed because a single match must show every prop kind and a launch. A
// change that alters how a seed plays out can therefore call for another seed here.
struct Case {
    int map, seed;
};

class PropsMatch : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(PropsMatch, EveryPropIsFiredAndALauncherThrowsACar) {
    Case c = GetParam();
    std::string dir = (std::filesystem::temp_directory_path() / ("arena-props-" + std::to_string(c.map) + "-" + std::to_string(::getpid()))).string();
    bool endA = false, endB = false;
    auto a = Play(c.map, c.seed, dir + "-a", endA);
    auto b = Play(c.map, c.seed, dir + "-b", endB);
    EXPECT_TRUE(endA) << "played to the result scene";
    // A set, since a kind may be fired many times and only its presence matters.
    std::set<std::string> fired;
    int launches = 0, landings = 0;
    bool won = false;
    for (auto& l : a) {
        if (l.find(" prop-fire ") != std::string::npos) fired.insert(Field(l, "kind"));
        // The comparison gives 0 or 1, so this counts lines, not occurrences within a line.
        launches += l.find(" launch ") != std::string::npos;
        landings += l.find(" land ") != std::string::npos;
        won = won || l.find(" match end ") != std::string::npos;
    }
    // Equality works both ways: a kind that was not fired fails, and so does an unexpected name,
    // or the empty string Field gives for a line without a kind.
    EXPECT_EQ(fired, (std::set<std::string>{"shield", "mine", "missile", "dash", "icebomb", "oil", "smoke"}));
    EXPECT_GE(launches, 1);
    EXPECT_GE(landings, 1) << "a thrown car lands";
    EXPECT_TRUE(won);
    EXPECT_EQ(a, b) << "the same seed plays the same match";
}

// The generator turns Case{2, 27} into "MyMap_2_seed27". GoogleTest accepts only letters, digits
// and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Maps, PropsMatch, ::testing::Values(Case{1, 2}, Case{2, 27}, Case{3, 3}),
                         [](const auto& info) { return "MyMap_" + std::to_string(info.param.map) + "_seed" + std::to_string(info.param.seed); });
