// Arena files as the builder reads them: values of any size stay within the catch wall, and a line
// that would leave it is refused like any other bad line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/arena/ArenaBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/nav/NavMesh.h"

namespace {

const std::string kBase =
    "ring 0 disc 0 0 9\nring 1 disc 0 20 5\nflee 0 1 1\nbridge 0 -2 -2 2 2 3\nspawn 0 0 0\nwater -1.4\nwall 30\ncamera 0 30 -30 48 45\nfollow 0 21 17\n";

// Everything the file sets, as text, so two parses compare whole.
std::string Summary(const ArenaDef& d) {
    std::string s;
    auto n = [&](float v) { s += std::to_string(v) + " "; };
    for (auto& r : d.rings) n(r.x), n(r.z), n(r.inner), n(r.outer), n(r.hasFlee), n(r.flee.x), n(r.flee.z), s += "| ";
    for (auto& p : d.planks) n(p.from.x), n(p.from.z), n(p.to.x), n(p.to.z), n(p.width), n(p.length), s += "| ";
    for (auto& v : d.spawns) n(v.x), n(v.y), n(v.z), s += "| ";
    n(d.water), n(d.wall), n(d.cameraPos.x), n(d.cameraPos.y), n(d.cameraPos.z), n(d.cameraPitch), n(d.cameraFov);
    n(d.follow.x), n(d.follow.y), n(d.follow.z);
    return s;
}

}  // namespace

TEST(ArenaFile, LinesBeyondTheCatchWallAreRefusedAndChangeNothing) {
    ArenaDef base;
    ASSERT_TRUE(ArenaBuilder::Parse(kBase, "base", base));
    const std::string bad[] = {
        "slider 0 -2 0 2 0 1e30 3",  // a plank that long would never finish building
        "bridge 0 0 0 1e30 0 3",      "bridge 0 0 0 5 0 1e30",     "bridge 0 0 0 31 0 3",
        "ring 2 disc 1e30 0 5",       "ring 2 disc 0 -20 1e30",    "ring 2 annulus 0 0 -5 20",
        "link 0 0 1 1e30",            "flee 0 1e30 0",             "spawn 1e30 0 0",
        "spawn 0 0 1e30",             "water 1e30",                "wall 1e30",
        "wall 0",                     "camera 0 1e30 -30 48 45",   "camera 0 30 -30 48 1e30",
        "camera 0 30 -30 400 45",     "follow 0 1e30 17",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        ArenaDef def;
        int warnings = engine::Log::WarningCount();
        ASSERT_TRUE(ArenaBuilder::Parse(kBase + line + "\n", "test", def));
        EXPECT_EQ(engine::Log::WarningCount() - warnings, 1);
        EXPECT_EQ(Summary(def), Summary(base));
    }
    // The wall bounds what comes before its line too, and a wider wall lets the same line in.
    ArenaDef wide;
    ASSERT_TRUE(ArenaBuilder::Parse("bridge 0 0 0 50 0 3\n" + kBase + "wall 60\n", "test", wide));
    EXPECT_EQ(wide.planks.size(), 2u);
    EXPECT_EQ(wide.wall, 60);
}

TEST(ArenaFile, ShippedArenasReadWithoutARefusedLine) {
    std::filesystem::path dir = engine::Application::streamingAssetsPath() + "/arenas";
    int files = 0;
    for (const std::string& name : ArenaBuilder::ShippedArenas(dir.string())) {
        SCOPED_TRACE(name);
        ++files;
        ArenaDef def;
        int warnings = engine::Log::WarningCount();
        EXPECT_TRUE(ArenaBuilder::Load(name, def));
        EXPECT_EQ(engine::Log::WarningCount(), warnings);
    }
    EXPECT_GE(files, 5);
}

// The build bakes every shipped arena's navigation mesh, and building the arena as a match does
// finds its bake: no arena's first match waits for Recast.
TEST(ArenaFile, EveryShippedArenaLoadsItsBakedNavigationMesh) {
    std::filesystem::path dir = engine::Application::streamingAssetsPath() + "/arenas";
    int files = 0;
    for (const std::string& name : ArenaBuilder::ShippedArenas(dir.string())) {
        SCOPED_TRACE(name);
        ++files;
        ArenaDef def;
        ASSERT_TRUE(ArenaBuilder::Load(name, def));
        engine::World world;
        int runs = engine::NavMesh::RecastBuilds();
        ArenaBuilder::Build(def);
        EXPECT_TRUE(engine::NavMesh::IsBuilt());
        EXPECT_EQ(engine::NavMesh::RecastBuilds(), runs);
    }
    EXPECT_GE(files, 5);
}
