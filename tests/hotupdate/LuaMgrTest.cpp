/*
 * Runs the Lua host on small script bundles packed into a temporary data folder. The fixture packs
 * them, sets tight limits and makes a new LuaMgr; each test then calls LoadLuaFile, which indexes
 * the bundles and calls Main and UIMgr's OpenUI. The scripts leave what they received in Lua
 * globals, and the tests read those back through L(). The host, its limits and the bundle cap are
 * shared statics, so whatever is changed must be restored.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BundlePacker.h"
#include "engine/device/Application.h"
#include "hotupdate/LuaMgr.h"
#include "hotupdate/UpdateMgr.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using FrameWork::LuaMgr;
using tools::BundlePacker;

namespace {

// Main keeps its arguments with their count from select, which counts nils too. Count serves later
// as a plain call that shows the host still answers.
const char* kMain = R"(
    require 'Base/Util'
    function Main(...) Args = { n = select('#', ...), ... } end
    function Count(...) return select('#', ...) end
)";
// The colon makes the table the hidden self, so n counts only what is passed beyond it.
const char* kUIMgr = R"(
    UIMgr = {}
    function UIMgr:OpenUI(...) Opened = { self = self, n = select('#', ...) } end
)";

const char* kOtherUtil = "OtherUtil = true";

class LuaHostTest : public WorldTest {
protected:
    // The folder member is built before this body runs, so DataPath is asked for only once the
    // temporary folder exists.
    LuaHostTest() {
        std::string lua = FrameWork::UpdateMgr::DataPath() + "lua/";
        // Util adds 1 to its own counter each time its source runs, so a second run would show as
        // 2. A second Util in another folder checks that modules are told apart by path.
        BundlePacker::Pack(lua + "main.asset", {{"Assets/TempLua/Main.lua.bytes", kMain},
                                                {"Assets/TempLua/Base/Util.lua.bytes", "Util = { loaded = (Util and Util.loaded or 0) + 1 }"},
                                                {"Assets/TempLua/Other/Util.lua.bytes", kOtherUtil}});
        BundlePacker::Pack(lua + "base/mgr.asset", {{"Assets/TempLua/Base/Mgr/UIMgr.lua.bytes", kUIMgr}});
        // Found after main.asset: its Main must not replace the first one.
        BundlePacker::Pack(lua + "z_dup.asset", {{"Assets/TempLua/Main.lua.bytes", "function Main() Args = 'second' end"}});
        savedLimits_ = LuaMgr::limits;
        // 8 MiB of memory and a budget of 2,000,000 keep the runaway scripts short. The old
        // instance is released next, so the new one is made under these limits.
        LuaMgr::limits = {8u << 20, 2'000'000};
        LuaMgr::ReleaseInstance();
        host = LuaMgr::Instance();
    }
    ~LuaHostTest() override {
        // The host goes first, while its limits and the folder holding its bundles are still in
        // place; members are destroyed after this body.
        LuaMgr::ReleaseInstance();
        LuaMgr::limits = savedLimits_;
    }
    // The reference belongs to the current host. After ReleaseInstance, host must be set again
    // before this is called.
    engine::LuaState& L() { return *host->mLuaEnv; }

    TempDataFolder folder{"luahost"};
    LuaMgr* host = nullptr;

private:
    engine::LuaLimits savedLimits_;
};

}  // namespace

TEST_F(LuaHostTest, LoadLuaFileIndexesTheBundlesAndCallsTheEntryPoints) {
    host->LoadLuaFile();
    // Index keys are lower case and drop the Assets/TempLua/ prefix, so Base/Mgr/UIMgr.lua.bytes
    // is found as base/mgr/uimgr.lua.bytes.
    EXPECT_TRUE(host->luaAb.count("main.lua.bytes"));
    EXPECT_TRUE(host->luaAb.count("base/mgr/uimgr.lua.bytes"));
    // The duplicate Main would store a string in Args, so getting a table here also shows which of
    // the two ran.
    engine::LuaTable args = L().GetTable("Args");
    ASSERT_TRUE(args) << "Main was not called (or the second bundle's Main ran)";
    EXPECT_EQ(args.Get("n").ToInt(), 1);
    EXPECT_EQ(args.Get(1).string, "2342342342");
    engine::LuaTable opened = L().GetTable("Opened");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.Get("n").ToInt(), 0);              // the table alone
    EXPECT_TRUE(opened.Get("self").ToTable() == L().GetTable("UIMgr"));
    EXPECT_FALSE(host->mScriptEnv);                     // released after the call
    EXPECT_EQ(L().GetTable("Util").Get("loaded").ToInt(), 1);  // a module runs once
}

TEST_F(LuaHostTest, UnderscoreStandsForSlashInModuleNames) {
    host->LoadLuaFile();
    auto a = host->MyLoad("Base_Mgr_UIMgr");
    auto b = host->MyLoad("Base/Mgr/UIMgr");
    // Both results are checked before they are dereferenced, because MyLoad gives an empty result
    // for a module it cannot find, as the last line shows.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(*a, kUIMgr);
    EXPECT_FALSE(host->MyLoad("Nowhere"));
}

TEST_F(LuaHostTest, ModulesOfOneFileNameInDifferentFoldersStayApart) {
    host->LoadLuaFile();
    auto other = host->MyLoad("Other/Util");
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, kOtherUtil);
    // An index by file name alone would give Base/Util here: OtherUtil would stay unset, or the
    // counter would move past 1.
    L().Require("Other_Util");
    EXPECT_TRUE(L().GetGlobal("OtherUtil").boolean);
    EXPECT_EQ(L().GetTable("Util").Get("loaded").ToInt(), 1);  // Base/Util ran once, by Main, and not again
}

TEST_F(LuaHostTest, BundlesOpenTogetherStayUnderOneCap) {
    // Six bundles, each far under the per-bundle cap, inflating to more than the total allows.
    std::string lua = FrameWork::UpdateMgr::DataPath() + "lua/";
    // One long Lua comment of 400 KiB, so each bundle is large once unpacked yet still holds a
    // valid script.
    std::string padding = "--" + std::string(400 << 10, '-') + "\n";
    for (int i = 1; i <= 6; ++i)
        BundlePacker::Pack(lua + "zz_big" + std::to_string(i) + ".asset",
                           {{"Assets/TempLua/Big" + std::to_string(i) + ".lua.bytes", padding + "Big" + std::to_string(i) + " = true"}});
    std::size_t saved = engine::AssetBundle::maxTotalBytes;
    // The cap is set 1 MiB above what is held already. Two padded bundles take about 800 KiB, a
    // third would need about 1200 KiB, so Big1 and Big2 get in and the other four are turned away
    // with one error each.
    engine::AssetBundle::maxTotalBytes = engine::AssetBundle::heldBytes() + (1u << 20);
    // The error count runs for the whole process, so only the difference from here is compared.
    int errors = engine::Log::ErrorCount();
    host->LoadLuaFile();
    EXPECT_LE(engine::AssetBundle::heldBytes(), engine::AssetBundle::maxTotalBytes);
    EXPECT_TRUE(L().GetTable("Args"));  // the small bundles, found first, still serve Main and UIMgr
    EXPECT_TRUE(L().GetTable("Opened"));
    EXPECT_TRUE(host->luaAb.count("big1.lua.bytes"));
    EXPECT_TRUE(host->luaAb.count("big2.lua.bytes"));
    for (int i = 3; i <= 6; ++i) EXPECT_FALSE(host->luaAb.count("big" + std::to_string(i) + ".lua.bytes")) << i;
    EXPECT_EQ(engine::Log::ErrorCount() - errors, 4);
    // Closing the host gives the room back.
    std::size_t held = engine::AssetBundle::heldBytes();
    LuaMgr::ReleaseInstance();
    // A new host is made at once, because the fixture's helpers need a live one. It has not called
    // LoadLuaFile, so the two padded bundles, over 800 KiB, must be gone from the total.
    host = LuaMgr::Instance();
    EXPECT_LT(engine::AssetBundle::heldBytes(), held - (800u << 10));
    // The cap is static and would otherwise stay small for later tests.
    engine::AssetBundle::maxTotalBytes = saved;
}

TEST_F(LuaHostTest, AtMostSixArgumentsArePassed) {
    host->LoadLuaFile();
    engine::LuaValues got;
    // The callback copies its arguments into got, which lets the test see how many values really
    // reached Lua.
    L().Register("Report", [&](const engine::LuaValues& a) { got = a; return engine::LuaValues{}; });
    ASSERT_TRUE(L().DoString("function Probe(...) Report(select('#', ...)) end"));
    LuaMgr::CallLuaFun(L().GetFunction("Probe"), nullptr, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ToInt(), 6);
    engine::LuaTable t = L().NewTable();
    // The table comes before the values and is not counted among the six: eight values are cut to
    // six, and the table makes seven.
    LuaMgr::CallLuaFun(L().GetFunction("Probe"), &t, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(got[0].ToInt(), 7);  // the table and six
}

TEST_F(LuaHostTest, ModuleNamesTravelAsValuesNeverAsCode) {
    host->LoadLuaFile();
    int errors = L().errorCount();
    // A name that would break out of a quoted require if it were formatted into source.
    host->CallGlobleLuaFun("x' ) Pwned = true --", "Main");
    // Pasted into a quoted require, the name would close the string and the bracket, assign Pwned
    // and comment out the rest. A nil Pwned shows it was only looked up as a name.
    EXPECT_TRUE(L().GetGlobal("Pwned").IsNil());
    EXPECT_GT(L().errorCount(), errors);  // not found, logged
}

TEST_F(LuaHostTest, RunawayAndForbiddenScriptsAreStoppedAndLoggedWhileTheGameGoesOn) {
    host->LoadLuaFile();
    // Each row defines Bad, and its last field must appear in the log once Bad is called. The
    // pattern rows have no b to find in 400 letters, so four lazy runs can be split about a
    // billion ways, far over the budget. plain_find keeps its strings to about 5 MiB, under the 8
    // MiB limit, so the budget stops it and not the memory.
    struct Case {
        const char* name;
        const char* code;
        const char* logged;
    } cases[] = {
        {"error", "function Bad() error('boom') end", "boom"},
        {"os", "function Bad() return os.execute('true') end", "os"},
        {"io", "function Bad() return io.open('/etc/passwd') end", "io"},
        {"loop", "function Bad() while true do end end", "instruction budget"},
        {"loop_in_pcall", "function Bad() while true do pcall(function() while true do end end) end end", "instruction budget"},
        {"allocation", "function Bad() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1024) .. i end end", "memory"},
        {"huge_string", "function Bad() return string.rep('x', 1 << 30) end", "memory"},
        // Finalizers run with the budget's hook off, and again when the state closes.
        {"finalizer", "function Bad() setmetatable({}, {__gc = function() while true do end end}) collectgarbage() end", "finalizers"},
        // The matcher runs in C, outside the hook: its steps are counted against the same budget.
        {"pattern_find", "function Bad() return string.rep('a', 400):find('.-.-.-.-b') end", "instruction budget"},
        {"pattern_match", "function Bad() return string.match(string.rep('a', 400), '(.-)(.-)(.-)(.-)b') end", "instruction budget"},
        {"pattern_gmatch", "function Bad() for w in string.rep('a', 400):gmatch('.-.-.-.-b') do end end", "instruction budget"},
        {"pattern_gsub", "function Bad() return (string.rep('a', 400):gsub('a*a*a*a*b', '')) end", "instruction budget"},
        {"pattern_in_pcall", "function Bad() while true do pcall(string.find, string.rep('a', 400), '.-.-.-.-b') end end",
         "instruction budget"},
        {"plain_find", "function Bad() local s = string.rep('a', 1 << 20) return s:rep(3):find(s .. 'b', 1, true) end",
         "instruction budget"},
    };
    std::string logFile = ::testing::TempDir() + "/luahost_" + std::to_string(getpid()) + ".log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log starts afresh for every case, so a message from an earlier one cannot satisfy
        // this one.
        std::remove(logFile.c_str());
        engine::Log::SetFile(logFile);
        // Running the chunk only defines Bad, which must succeed; the failure is expected from the
        // call below.
        ASSERT_TRUE(L().DoString(c.code));
        int errors = L().errorCount();
        LuaMgr::CallLuaFun(L().GetFunction("Bad"), nullptr, {});
        engine::Log::SetFile("");
        // Exactly one error per case. For the pcall rows this means the script cannot catch the
        // stop and carry on looping.
        EXPECT_EQ(L().errorCount(), errors + 1);
        std::string text;
        {
            std::ifstream in(logFile);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_NE(text.find(c.logged), std::string::npos) << text.substr(0, 400);
        // The host still works: a plain call after the stopped one.
        engine::LuaValues n = L().GetFunction("Count").Call({1, 2});
        // Count must return 2 right after the stop, so a budget spent by the previous call may not
        // carry over to the next.
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].ToInt(), 2);
        // What the stopped script allocated must not leave the state above its limit, least of all
        // after the allocation rows.
        EXPECT_LE(L().memoryUsed(), LuaMgr::limits.memoryBytes);
        Frames(1);
    }
    std::remove(logFile.c_str());
}
