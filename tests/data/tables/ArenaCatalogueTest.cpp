/*
 * Checks how the arena list is read from text and what serves when the text is damaged. Parse
 * fills a catalogue or refuses the whole text, and Load reads a file and falls back to Builtin
 * when the file is missing or refused. Entry 0 is the random one and arenas count from 1, so
 * EntryCount is one more than ArenaCount. ExpectSame compares two catalogues and is used for the
 * shipped file and for the fallback.
 */
#include "data/tables/ArenaCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace {

// ASSERT needs a void function and leaves only this helper when the counts differ, so the loop
// never reads past the shorter catalogue while the calling test runs on.
void ExpectSame(const ArenaCatalogue& a, const ArenaCatalogue& b) {
    ASSERT_EQ(a.EntryCount(), b.EntryCount());
    for (int i = 0; i < a.EntryCount(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(a.Entry(i).scene, b.Entry(i).scene);
        EXPECT_EQ(a.Entry(i).crowns, b.Entry(i).crowns);
        EXPECT_EQ(a.Entry(i).tint, b.Entry(i).tint);
        EXPECT_EQ(a.Entry(i).name, b.Entry(i).name);
        EXPECT_EQ(a.Entry(i).name_EN, b.Entry(i).name_EN);
    }
}

// This is a plain pointer, so a literal cannot be added to it; that is why the rows below wrap
// their arena line in std::string first.
const char* kHeader = "random #6B7686 随机地图 | RandomMap\n";

}  // namespace

// The shipped file and the fallback tell the same three arenas, so a damaged file changes nothing
// a player sees.
TEST(ArenaCatalogue, ShippedFileMatchesTheBuiltInOne) {
    int errors = engine::Log::ErrorCount();
    ArenaCatalogue shipped = ArenaCatalogue::Load(engine::Application::streamingAssetsPath() + "/arenas/arenas.txt");
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    ExpectSame(shipped, ArenaCatalogue::Builtin());
    EXPECT_EQ(shipped.ArenaCount(), 3);
    EXPECT_EQ(shipped.Scenes(), (std::vector<std::string>{"MyMap_1", "MyMap_2", "MyMap_3"}));
    // Spot checks against fixed values: the comparison above would also pass if the file and the
    // built-in list were wrong in the same way.
    EXPECT_EQ(shipped.Entry(1).name, "万圣节派对");
    EXPECT_EQ(shipped.Entry(3).name_EN, "RobotFactory");
    EXPECT_EQ(shipped.Entry(2).crowns, "370");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(std::filesystem::is_regular_file(engine::Application::streamingAssetsPath() + "/arenas/" + shipped.SceneOf(i) + ".txt"));
}

TEST(ArenaCatalogue, AFourthArenaIsOneMoreLine) {
    ArenaCatalogue c;
    // The comment, the blank line, the indent and the trailing spaces must all be ignored, while a
    // space inside a name is kept.
    ASSERT_TRUE(ArenaCatalogue::Parse(std::string("# maps\n\n") + kHeader +
                                          "arena MyMap_1 110 #F28C28 万圣节派对 | halloweenParty\n"
                                          "  arena MyMap_4 900 #22AA88 冰雪 乐园 | Snow Park  \n",
                                      "test", c));
    EXPECT_EQ(c.EntryCount(), 3);
    // Arenas are numbered by their order in the text and not by the digit in the scene name, so
    // MyMap_4 is arena 2 here.
    EXPECT_EQ(c.ArenaCount(), 2);
    EXPECT_EQ(c.SceneOf(2), "MyMap_4");
    EXPECT_EQ(c.Entry(2).name, "冰雪 乐园");
    EXPECT_EQ(c.Entry(2).name_EN, "Snow Park");
    EXPECT_EQ(c.Entry(2).crowns, "900");
    // Out of range: the random entry, and no scene.
    EXPECT_EQ(c.Entry(7).name_EN, "RandomMap");
    EXPECT_EQ(c.Entry(-1).name_EN, "RandomMap");
    // 0 is a valid entry, but the random one has no scene of its own; 3 is one past the last
    // arena.
    EXPECT_EQ(c.SceneOf(0), "");
    EXPECT_EQ(c.SceneOf(3), "");
}

TEST(ArenaCatalogue, ADamagedLineIsLoggedAndTheBuiltInOneServes) {
    const std::string arena1 = "arena MyMap_1 110 #F28C28 a | b\n";
    const struct {
        const char* why;
        std::string text;
    } rows[] = {
        {"empty", ""},
        {"no arena", kHeader},
        {"no random entry", arena1},
        {"random entry twice", kHeader + arena1 + kHeader},
        {"unknown keyword", kHeader + arena1 + "arenna MyMap_2 370 #1E6FD9 a | b\n"},
        {"scene leaves the folder", kHeader + std::string("arena ../MyMap_2 370 #1E6FD9 a | b\n")},
        {"scene twice", kHeader + arena1 + arena1},
        {"crowns not a number", kHeader + std::string("arena MyMap_1 lots #F28C28 a | b\n")},
        {"bad tint", kHeader + std::string("arena MyMap_1 110 F28C28 a | b\n")},
        {"no English name", kHeader + std::string("arena MyMap_1 110 #F28C28 a\n")},
        {"empty name", kHeader + std::string("arena MyMap_1 110 #F28C28  | b\n")},
        {"cut short", kHeader + std::string("arena MyMap_1 110\n")},
    };
    TempDataFolder dir("arena_catalogue");
    std::filesystem::create_directories(dir.root);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        ArenaCatalogue c;
        int errors = engine::Log::ErrorCount();
        EXPECT_FALSE(ArenaCatalogue::Parse(r.text, "test", c));
        // One damaged line costs exactly one error and the whole catalogue: c stays empty even
        // where good lines came before the bad one, as in the unknown keyword row.
        EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
        EXPECT_EQ(c.EntryCount(), 0);
        const auto file = dir.root / "arenas.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file) << r.text;
        ExpectSame(ArenaCatalogue::Load(file.string()), ArenaCatalogue::Builtin());
    }
    int errors = engine::Log::ErrorCount();
    ExpectSame(ArenaCatalogue::Load((dir.root / "missing.txt").string()), ArenaCatalogue::Builtin());
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}
