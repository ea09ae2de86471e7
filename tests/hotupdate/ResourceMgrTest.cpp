/*
 * Packs small bundles into a temporary data folder and loads assets from them through ResourceMgr.
 * The tests cover how a path splits into bundle key and asset name, how dependencies follow from
 * the manifest, and what a caller gets when a file is absent or damaged. Loads finish over several
 * frames, so frames must run until the manager is no longer busy. Initialize takes in the
 * manifest, so the fixture packs first, and a test that adds a downloaded manifest calls it again.
 */
#include <filesystem>
#include <fstream>

#include "BundlePacker.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/device/Application.h"
#include "hotupdate/ResourceMgr.h"
#include "hotupdate/UpdateMgr.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using FrameWork::ResourceMgr;
using tools::BundlePacker;

namespace {

class Bundles : public WorldTest {
protected:
    Bundles() {
        data = FrameWork::UpdateMgr::DataPath();
        // Each manifest line names a bundle and what it needs. The dialog needs shared, which in
        // turn needs fonts, so a dialog load has to follow an indirect dependency too.
        BundlePacker::Pack(data + "StreamingAssets",
                           {{"AssetBundleManifest", "prefabs_dialog.asset: shared.asset\nshared.asset: fonts.asset\n"}});
        BundlePacker::Pack(data + "prefabs_dialog.asset", {{"EndPanel", "end panel"}, {"MainPanel", "main panel"}});
        BundlePacker::Pack(data + "prefabs_dialog_my.asset", {{"panel", "my panel"}});
        BundlePacker::Pack(data + "shared.asset", {{"atlas", "shared atlas"}});
        BundlePacker::Pack(data + "fonts.asset", {{"font", "glyphs"}});
        mgr = ResourceMgr::Instance();
        mgr->Initialize();
    }
    // Loads path and returns what the callback got ("<none>" for nothing).
    std::string Load(const std::string& path) {
        // Stays "<pending>" if no callback comes within 20 frames, which keeps a load that never
        // finished apart from one that gave nothing.
        std::string got = "<pending>";
        mgr->LoadPrefab(path, [&](const engine::TextAsset* a) { got = a ? a->text() : "<none>"; });
        for (int i = 0; i < 20 && mgr->busy(); ++i) Frames(1);
        return got;
    }

    // As a member it is set up before the constructor body asks for DataPath() and packs files
    // there.
    TempDataFolder folder{"bundles"};
    std::string data;
    ResourceMgr* mgr = nullptr;
};

}  // namespace

// Paths are lower-cased and slashes count as underscores: "Prefabs/Dialog/My_Panel" is split as
// prefabs_dialog_my_panel, giving key prefabs_dialog_my and asset panel.
TEST(ResourceMgrPath, KeyAndAssetSplitAtTheLastUnderscore) {
    struct Case {
        const char* path;
        const char* key;
        const char* asset;
    } cases[] = {
        {"Prefabs/Dialog/EndPanel", "prefabs_dialog", "endpanel"},
        {"Prefabs/Dialog/My_Panel", "prefabs_dialog_my", "panel"},  // the asset's own "_" moves into the key
        {"UI_Icons", "ui", "icons"},
    };
    for (const auto& c : cases) {
        std::string key, asset;
        ASSERT_TRUE(ResourceMgr::SplitPath(c.path, key, asset)) << c.path;
        EXPECT_EQ(key, c.key) << c.path;
        EXPECT_EQ(asset, c.asset) << c.path;
    }
    std::string key, asset;
    // With neither a slash nor an underscore there is no place to split.
    EXPECT_FALSE(ResourceMgr::SplitPath("NoFolder", key, asset));
}

TEST_F(Bundles, TwoLoadsFromOneBundleOpenItOnceAndItsDependenciesLoad) {
    // The count is shared by all bundles, so only the difference from here on says anything about
    // this test.
    int before = engine::AssetBundle::openCount();
    std::string first = "<pending>", second = "<pending>";
    mgr->LoadPrefab("Prefabs/Dialog/EndPanel", [&](const engine::TextAsset* a) { first = a ? a->text() : "<none>"; });
    mgr->LoadPrefab("Prefabs/Dialog/MainPanel", [&](const engine::TextAsset* a) { second = a ? a->text() : "<none>"; });
    EXPECT_EQ(first, "<pending>");  // asynchronous: nothing before the next frame
    for (int i = 0; i < 20 && mgr->busy(); ++i) Frames(1);
    EXPECT_EQ(first, "end panel");
    EXPECT_EQ(second, "main panel");
    EXPECT_EQ(engine::AssetBundle::openCount() - before, 3);  // the bundle once, then shared and fonts
    // The requested bundle is held under its key without extension, its dependencies under their
    // full manifest names.
    EXPECT_TRUE(mgr->bundles.count("prefabs_dialog"));
    EXPECT_TRUE(mgr->bundles.count("shared.asset"));
    EXPECT_TRUE(mgr->bundles.count("fonts.asset"));
    // Loaded bundles serve later loads without opening anything.
    EXPECT_EQ(Load("Prefabs/Dialog/EndPanel"), "end panel");
    EXPECT_EQ(engine::AssetBundle::openCount() - before, 3);
}

TEST_F(Bundles, AssetNameWithUnderscoreComesFromTheLongerKey) {
    EXPECT_EQ(Load("Prefabs/Dialog/My_Panel"), "my panel");
}

TEST_F(Bundles, MissingOrCorruptBundleGivesNothingAndALogLine) {
    EXPECT_EQ(Load("Prefabs/Missing/Panel"), "<none>");
    // Here the bundle itself opens; only the asset is absent from it.
    EXPECT_EQ(Load("Prefabs/Dialog/NoSuchAsset"), "<none>");

    std::string noise;
    // Fixed-seed pseudo-random bytes hardly compress, so the entry stays near 4000 bytes and
    // offset 1000 falls inside its data. The top byte is taken because the low bits of such a
    // generator repeat quickly.
    for (unsigned i = 0, x = 12345; i < 4000; ++i) noise += char((x = x * 1103515245u + 12345u) >> 24);
    BundlePacker::Pack(data + "prefabs_broken.asset", {{"panel", noise}});
    std::string bytes;
    {
        std::ifstream in(data + "prefabs_broken.asset", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Flipping one bit keeps the file's length, so only a check of the content can notice it.
    bytes[1000] = char(bytes[1000] ^ 0x20);  // inside the entry's data
    std::ofstream(data + "prefabs_broken.asset", std::ios::binary) << bytes;
    int errors = engine::Log::ErrorCount();
    EXPECT_TRUE(Load("Prefabs/Broken/Panel") == "<none>");
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    // A failed bundle must not stay in the map, where later loads would find it as if loaded.
    EXPECT_FALSE(mgr->bundles.count("prefabs_broken"));

    std::ofstream(data + "prefabs_junk.asset") << "not an archive";
    EXPECT_EQ(Load("Prefabs/Junk/Panel"), "<none>");
}

TEST_F(Bundles, DownloadedManifestListsDownloadedFilesAndScenes) {
    BundlePacker::Pack(data + "AndroidRes/AndroidRes", {{"AssetBundleManifest", "scene_arena.asset:\n"}});
    BundlePacker::Pack(data + "AndroidRes/Arena.scene", {{"arena", "scene data"}});
    std::ofstream(data + "files.txt") << "AndroidRes/Arena.scene|0123456789abcdef0123456789abcdef\n"
                                         "top.asset|0123456789abcdef0123456789abcdef\n"
                                         "lua/a/AndroidRes|0123456789abcdef0123456789abcdef\n";
    mgr->Initialize();
    ASSERT_TRUE(mgr->manifest);
    // Names are kept without their folders: Arena.scene from the first line, AndroidRes from the
    // third; top.asset is left out.
    EXPECT_EQ(mgr->downFiles, (std::set<std::string>{"Arena.scene", "AndroidRes"}));
    // Not a pure query: the first true marks the scene as loaded, so the order of these two calls
    // matters.
    EXPECT_TRUE(mgr->HasUpdateScene("Arena"));
    EXPECT_FALSE(mgr->HasUpdateScene("Arena"));  // already loaded, though its file exists
    EXPECT_FALSE(mgr->HasUpdateScene("Missing"));
}
