#include "BundlePacker.h"
#include "engine/net/WebRequest.h"
#include "hotupdate/HotUpdateContent.h"
#include "hotupdate/LuaMgr.h"
#include "hotupdate/UpdaterFixture.h"

using FrameWork::AppConst;
using FrameWork::UpdateMgr;

namespace {

const Files kShipped = {
    {"lua/main.asset", "main script bundle v1"},
    {"prefabs_dialog.asset", "dialog bundle v1"},
    {"AndroidRes/AndroidRes", "manifest v1"},
};

Files With(Files f, const std::string& path, const std::string& bytes) {
    f[path] = bytes;
    return f;
}

}  // namespace

TEST_F(UpdaterTest, FirstRunUnpacksThenAllCurrentGivesNoPrompt) {
    WriteBytes(root / "persistent" / "prefs.sqlite", "preference store");
    WriteBytes(fs::path(data) / "stale.txt", "from an older run without a list");
    Package(kShipped);
    Serve(kShipped);
    StartUp();

    for (const auto& [p, b] : kShipped) EXPECT_EQ(ReadBytes(fs::path(data) / p), b) << p;
    EXPECT_EQ(ReadBytes(fs::path(data) / "files.txt"), ListOf(kShipped));
    EXPECT_FALSE(fs::exists(fs::path(data) / "stale.txt"));                         // the versioned folder was rebuilt
    EXPECT_EQ(ReadBytes(root / "persistent" / "prefs.sqlite"), "preference store");  // never the store
    EXPECT_EQ(canUpdateCalls, std::vector<bool>{false});
    EXPECT_FALSE(Shown("UpdateTip"));
    EXPECT_FALSE(Shown("UpdateInfo"));
    EXPECT_EQ(Fetched(), std::vector<std::string>{"files.txt"});
    EXPECT_TRUE(UpdateMgr::initialize);
    EXPECT_FALSE(mgr->inUpdate);
}

TEST_F(UpdaterTest, ChangedFileBringsThePromptAndConfirmFetchesOnlyWhatChanged) {
    Package(kShipped);
    Files server = With(With(kShipped, "lua/main.asset", std::string(300000, 'x')), "lua/extra/new.asset", "a new file");
    Serve(server);
    peer.Put(prefix + "desc.txt", "Version 1.0.1: two new arenas");
    StartUp();
    ASSERT_EQ(canUpdateCalls, std::vector<bool>{true});
    EXPECT_TRUE(Shown("UpdateTip"));
    EXPECT_TRUE(Shown("UpdateInfo"));
    ASSERT_TRUE(RunUntil([&] { return Shown("Desc"); }));
    EXPECT_EQ(ScreenText("Desc"), "Version 1.0.1: two new arenas");

    peer.ClearLog();
    Tap("UpdateTip/Box/Confirm");
    EXPECT_FALSE(Shown("UpdateTip"));
    ASSERT_TRUE(Idle());

    // Only the list, the changed file and the missing one; the current ones by their digests not.
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"files.txt", "lua/extra/new.asset", "lua/main.asset"}));
    for (const auto& [p, b] : server) EXPECT_TRUE(ReadBytes(fs::path(data) / p) == b) << p;
    EXPECT_EQ(ReadBytes(fs::path(data) / "files.txt"), ListOf(server));
    EXPECT_EQ(mgr->UpdateFileSize, std::int64_t(300000 + 10));
    EXPECT_FALSE(mgr->inUpdate);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(TempFiles(), 0);
    // Progress was reported by file while the update ran, and shown on the screen.
    ASSERT_FALSE(progress.empty());
    bool sawMain = false;
    for (const auto& [p, f] : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        sawMain |= f == "main.asset";
    }
    EXPECT_TRUE(sawMain);
    EXPECT_EQ(ScreenText("UpdateInfo/ProgressText").rfind("正在下载:", 0), 0u);
}

TEST_F(UpdaterTest, CancelFetchesNothing) {
    Package(kShipped);
    Serve(With(kShipped, "lua/main.asset", "main script bundle v2"));
    StartUp();
    ASSERT_TRUE(Shown("UpdateTip"));
    peer.ClearLog();
    Tap("UpdateTip/Box/Cancel");
    Seconds(0.5);
    EXPECT_TRUE(Fetched().empty());
    EXPECT_EQ(ReadBytes(fs::path(data) / "lua/main.asset"), "main script bundle v1");
    EXPECT_EQ(ReadBytes(fs::path(data) / "files.txt"), ListOf(kShipped));
    EXPECT_FALSE(mgr->inUpdate);
    EXPECT_TRUE(UpdateMgr::initialize);
}

TEST_F(UpdaterTest, NoListDuringTheCheckGoesOnWithTheFilesThereAre) {
    Package(kShipped);  // nothing served: every request is a 404
    StartUp();
    EXPECT_EQ(canUpdateCalls, std::vector<bool>{false});
    EXPECT_TRUE(failures.empty());  // logged only, no notice
    EXPECT_FALSE(Shown("UpdateFail"));
    EXPECT_TRUE(UpdateMgr::initialize);
}

TEST_F(UpdaterTest, ServerOutsideLoopbackOverPlainHttpIsRefused) {
    AppConst::BaseUrl = "http://192.0.2.1";  // never contacted: refused before any connection
    AppConst::ResetWebUrl();
    Package(kShipped);
    StartUp();
    EXPECT_EQ(canUpdateCalls, std::vector<bool>{false});
    EXPECT_TRUE(peer.log().empty());
}

TEST_F(UpdaterTest, LeftoversOfAnInterruptedUpdateGoWhenTheNextStarts) {
    Package(kShipped);
    Serve(With(kShipped, "lua/main.asset", "main script bundle v2"));
    StartUp();
    WriteBytes(fs::path(data) / "lua/main.asset.part~", "half of a download");
    WriteBytes(fs::path(data) / "deep/er/x.bin.part~", "another");
    Tap("UpdateTip/Box/Confirm");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_EQ(ReadBytes(fs::path(data) / "lua/main.asset"), "main script bundle v2");
}

// Each hostile answer during the update leaves the data folder as it was (two files change, and
// the one that arrives first is not put in place alone), shows the notice with the retry, and the
// retry against a mended server then succeeds.
struct Hostile {
    const char* name;
    std::string list;  // served as the list during the update when not empty
    HttpPeer::Fault fault = HttpPeer::Fault::None;
    std::size_t maxFileBytes = 1u << 20;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileUpdate : public UpdaterTest, public ::testing::WithParamInterface<Hostile> {};

// Two changed files; the second in the list's order is the one the hostile server spoils.
const Files kTwoChanged = With(With(kShipped, "lua/main.asset", "main script bundle v2"), "prefabs_dialog.asset", std::string(4000, 'n'));

TEST_P(HostileUpdate, LeavesTheDataFolderAsItWasAndRetrySucceeds) {
    const Hostile& h = GetParam();
    WriteBytes(root / "persistent" / "outside.txt", "outside the data folder");
    Package(kShipped);
    Serve(kTwoChanged);
    StartUp();
    ASSERT_TRUE(Shown("UpdateTip"));
    Files before = Snapshot();

    if (!h.list.empty()) ServeList(h.list);
    peer.SetFault(prefix + "prefabs_dialog.asset", h.fault);
    AppConst::MaxFileBytes = h.maxFileBytes;
    Tap("UpdateTip/Box/Confirm");
    ASSERT_TRUE(RunUntil([&] { return Shown("UpdateFail"); }, 4.0)) << h.name;
    // Frames went on while the server said little or nothing: the download never held a frame up.
    if (h.fault == HttpPeer::Fault::Stall || h.fault == HttpPeer::Fault::Trickle || h.fault == HttpPeer::Fault::Drip) {
        EXPECT_GE(frames, 10);
    }
    EXPECT_FALSE(mgr->inUpdate);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(ScreenText("UpdateFail/Box/FailText").find(failures[0]), std::string::npos);
    ASSERT_TRUE(Idle());

    EXPECT_EQ(ReadBytes(root / "persistent" / "outside.txt"), "outside the data folder");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_FALSE(fs::exists(root / "etc"));

    // The server is mended; the retry runs the whole update again.
    Serve(kTwoChanged);
    peer.ClearFault();
    AppConst::MaxFileBytes = 1u << 20;
    Tap("UpdateFail/Box/Retry");
    EXPECT_FALSE(Shown("UpdateFail"));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(failures.size(), 1u);
    Files after = kTwoChanged;
    after["files.txt"] = ListOf(kTwoChanged);
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(TempFiles(), 0);
}

const std::string kDigest = "0123456789abcdef0123456789abcdef";

INSTANTIATE_TEST_SUITE_P(
    Updater, HostileUpdate,
    ::testing::Values(Hostile{"traversal", "lua/main.asset|" + kDigest + "\n../../outside.txt|" + kDigest + "\n"},
                      Hostile{"absolute", "/etc/passwd|" + kDigest + "\n"},
                      Hostile{"malformed_digest", "lua/main.asset|0123456789ABCDEF\n"},
                      Hostile{"temporary_name", "lua/main.asset.part~|" + kDigest + "\n"},
                      Hostile{"journal_name", "files.txt.commit|" + kDigest + "\n"},
                      Hostile{"wrong_bytes", "", HttpPeer::Fault::WrongBytes},
                      Hostile{"short_body", "", HttpPeer::Fault::ShortBody},
                      Hostile{"oversized", "", HttpPeer::Fault::None, 1000},
                      Hostile{"stall", "", HttpPeer::Fault::Stall},
                      Hostile{"trickle", "", HttpPeer::Fault::Trickle},
                      Hostile{"endless_drip", "", HttpPeer::Fault::Drip}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, ASlowListEndsTheCheckAndTheGameGoesOn) {
    for (auto fault : {HttpPeer::Fault::Trickle, HttpPeer::Fault::Drip}) {
        SCOPED_TRACE(int(fault));
        canUpdateCalls.clear();
        Package(kShipped);
        Serve(kTwoChanged);
        peer.SetFault(prefix + "files.txt", fault);
        mgr = UpdateMgr::Instance();
        auto token = mgr->canUpdateNotify.Add([this](bool can) { canUpdateCalls.push_back(can); });
        mgr->InitData();
        mgr->CheckExtractResource();
        ASSERT_TRUE(RunUntil([&] { return !mgr->busy(); }, 4.0));
        EXPECT_EQ(canUpdateCalls, std::vector<bool>{false});  // as with no list: logged, no prompt
        EXPECT_TRUE(UpdateMgr::initialize);
        mgr->canUpdateNotify.Remove(token);
    }
}

TEST_F(UpdaterTest, AKillDuringTheDownloadsLeavesTheOldVersionAndTheNextStartCleansUp) {
    Package(kShipped);
    Serve(kTwoChanged);
    StartUp();
    Files before = Snapshot();
    AppConst::MinBytesPerSecond = 0;
    AppConst::StallTimeoutMs = 20000;
    AppConst::FileDeadlineMs = 20000;
    peer.SetFault(prefix + "prefabs_dialog.asset", HttpPeer::Fault::Stall);
    Tap("UpdateTip/Box/Confirm");
    ASSERT_TRUE(RunUntil([&] { return fs::exists(fs::path(data) / "prefabs_dialog.asset.part~"); }));
    // The disk as a kill -9 at this moment leaves it: the first changed file has arrived whole,
    // the second is on its way, and the old version is still all there.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(TempFiles(), 2);
    fs::copy(data, root / "killed", fs::copy_options::recursive);
    mgr->downloadWWW->Abort();
    ASSERT_TRUE(Idle());
    fs::remove_all(data);
    fs::copy(root / "killed", data, fs::copy_options::recursive);

    // The next start: the temporaries go, the old version is whole, and the prompt comes again.
    canUpdateCalls.clear();
    mgr->InitData();
    mgr->CheckExtractResource();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(canUpdateCalls, std::vector<bool>{true});
    Tap("UpdateTip/Box/Cancel");
    Frames(2);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UpdaterTest, AKillWhileTheNewVersionIsRenamedIntoPlaceIsFinishedAtTheNextStart) {
    Package(kShipped);
    Serve(kTwoChanged);
    StartUp();
    // The disk as a kill leaves it half-way through the renames: the journal is written, the
    // dialog is in place, the script bundle and the list still wait under their temporary names.
    fs::path d(data);
    WriteBytes(d / "prefabs_dialog.asset", kTwoChanged.at("prefabs_dialog.asset"));
    WriteBytes(d / "lua/main.asset.part~", kTwoChanged.at("lua/main.asset"));
    WriteBytes(d / "files.txt.part~", ListOf(kTwoChanged));
    WriteBytes(d / AppConst::CommitJournal, "lua/main.asset\nprefabs_dialog.asset\nfiles.txt\n");

    canUpdateCalls.clear();
    mgr->InitData();
    mgr->CheckExtractResource();
    ASSERT_TRUE(Idle());
    Files after = kTwoChanged;
    after["files.txt"] = ListOf(kTwoChanged);
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(TempFiles(), 0);
    EXPECT_EQ(canUpdateCalls, std::vector<bool>{false});
}

TEST_F(UpdaterTest, ABundleWithALongEntryNameArrivesAndItsScriptsRun) {
    // A name past any fixed buffer, delivered with its right digest, read when the Lua host starts.
    std::string longName = std::string(1500, 'n');
    std::string packed = (root / "pack" / "main.asset").string();
    ASSERT_TRUE(tools::BundlePacker::Pack(packed, {{"Assets/TempLua/Main.lua.bytes", "function Main(a) Got = a end"},
                                                   {"Assets/TempLua/" + longName + ".lua.bytes", "Long = true"}}));
    Package(kShipped);
    Files server = With(kShipped, "lua/main.asset", ReadBytes(packed));
    Serve(server);
    StartUp();
    Tap("UpdateTip/Box/Confirm");
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(failures.empty());
    ASSERT_EQ(ReadBytes(fs::path(data) / "lua/main.asset"), server.at("lua/main.asset"));

    FrameWork::LuaMgr::ReleaseInstance();
    auto* lua = FrameWork::LuaMgr::Instance();
    lua->LoadLuaFile();
    EXPECT_EQ(lua->mLuaEnv->GetGlobal("Got").string, "2342342342");
    auto source = lua->MyLoad(longName);
    ASSERT_TRUE(source);
    EXPECT_EQ(*source, "Long = true");
    FrameWork::LuaMgr::ReleaseInstance();
}

TEST(StartUpText, ProgressShowsOneDecimal) {
    EXPECT_EQ(FrameWork::StartUpPanel::ProgressText("main.asset", 0.425f), "正在下载:main.asset 42.5%");
    EXPECT_EQ(FrameWork::StartUpPanel::ProgressText("a", 1.0f), "正在下载:a 100.0%");
}

TEST_F(UpdaterTest, StartUpSceneRunsTheSetUpAndTheCheck) {
    Package(kShipped);
    Serve(With(kShipped, "lua/main.asset", "main script bundle v2"));
    RegisterHotUpdateContent(world);
    ASSERT_TRUE(world.scenes().LoadNow("StartUp"));
    panel = world.FindObjectOfType<FrameWork::StartUpPanel>();
    ASSERT_TRUE(panel);
    mgr = UpdateMgr::Instance();
    ASSERT_TRUE(RunUntil([&] { return Shown("UpdateTip"); }));
    EXPECT_EQ(ReadBytes(fs::path(data) / "lua/main.asset"), "main script bundle v1");  // unpacked, not yet updated
}
