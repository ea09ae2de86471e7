// The game's folders stack: each top-level folder of src/ includes only folders below it. A lower
// folder that must learn of a higher one hears it through an event or a hook that the higher one
// registers, never through an include.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Low to high. Folders may only include folders of a lower rank.
const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers{
        {"engine", 0},     // our engine layer; knows nothing of the game
        {"base", 1},       // event hub, delegates, singletons, main-thread dispatcher, utilities
        {"data", 2},       // tables and the profile
        {"platform", 3},   // the host bridge: ads, analytics, permissions
        {"framework", 4},  // scene flow, panels, widgets, sound, tips
        {"battle", 5},     // the match
        {"tutorial", 6},   // lessons built on the match's cars
        {"garage", 7},     // cars, skins, boxes
        {"lobby", 8},      // the hall, which opens the garage and the lessons
        {"hotupdate", 9},  // the start-up update check
        {"content", 10},   // wires every subsystem into the world
        {"app", 11},       // the entry point
    };
    return layers;
}

// "file: includes X" for every include of a top-level folder that is not below the file's own,
// and "folder: not in the layer table" for a folder the table does not place.
std::vector<std::string> LayerFaults(const fs::path& src) {
    std::vector<std::string> faults;
    const auto& layers = Layers();
    static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    for (const auto& top : fs::directory_iterator(src)) {
        if (!top.is_directory()) continue;
        const std::string from = top.path().filename().string();
        auto own = layers.find(from);
        if (own == layers.end()) {
            faults.push_back(from + ": not in the layer table");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (line.find("include") == std::string::npos || !std::regex_search(line, m, include)) continue;
                const std::string to = m[1].str();
                if (to == from || !fs::is_directory(src / to)) continue;
                auto target = layers.find(to);
                if (target == layers.end() || target->second >= own->second)
                    faults.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(number) +
                                     ": includes " + m[0].str().substr(m[0].str().find('"')));
            }
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

TEST(Layering, EveryIncludeBetweenTopLevelFoldersPointsDown) {
    const auto faults = LayerFaults(fs::path(ARENA_SOURCE_DIR) / "src");
    EXPECT_TRUE(faults.empty()) << "includes that point up or sideways:\n" << Joined(faults);
}

// The check itself, on a small tree: includes up, down, of a system header, of the folder's own
// files and inside a comment, and a folder the table does not place.
TEST(Layering, TheCheckFindsUpwardAndUnplacedIncludes) {
    std::string pattern = (fs::temp_directory_path() / "layering-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path src = root / "src";
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((src / file).parent_path());
        std::ofstream(src / file) << text;
    };
    write("data/profile/Profile.cpp",
          "#include <vector>\n#include \"data/profile/Profile.h\"\n#include \"base/Delegate.h\"\n"
          "// #include \"lobby/Hall.h\"\n  #  include \"battle/match/GameData.h\"\n");
    write("framework/Panel.h", "#include \"engine/ui/Text.h\"\n#include \"framework/Other.h\"\n");
    write("garage/Box.cpp", "#include \"lobby/Tips.h\"\n#include \"platform/Ads.h\"\n");
    write("lobby/Tips.h", "#pragma once\n");
    write("battle/match/GameData.h", "#pragma once\n");
    write("gadgets/Thing.cpp", "#include \"engine/core/Log.h\"\n");
    for (const char* empty : {"base", "engine", "platform"}) fs::create_directories(src / empty);

    auto faults = LayerFaults(src);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "data/profile/Profile.cpp:5: includes \"battle/match/GameData.h\"",
                          "gadgets: not in the layer table",
                          "garage/Box.cpp:1: includes \"lobby/Tips.h\"",
                      }))
        << Joined(faults);
    fs::remove_all(root);
}

}  // namespace
