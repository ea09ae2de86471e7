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

const char* kMain = R"(
    require 'Base/Util'
    function Main(...) Args = { n = select('#', ...), ... } end
    function Count(...) return select('#', ...) end
)";
const char* kUIMgr = R"(
    UIMgr = {}
    function UIMgr:OpenUI(...) Opened = { self = self, n = select('#', ...) } end
)";

class LuaHostTest : public WorldTest {
protected:
    LuaHostTest() {
        std::string lua = FrameWork::UpdateMgr::DataPath() + "lua/";
        BundlePacker::Pack(lua + "main.asset", {{"Assets/TempLua/Main.lua.bytes", kMain},
                                                {"Assets/TempLua/Base/Util.lua.bytes", "Util = { loaded = (Util and Util.loaded or 0) + 1 }"}});
        BundlePacker::Pack(lua + "base/mgr.asset", {{"Assets/TempLua/Base/Mgr/UIMgr.lua.bytes", kUIMgr}});
        // Found after main.asset: its Main must not replace the first one.
        BundlePacker::Pack(lua + "z_dup.asset", {{"Assets/TempLua/Main.lua.bytes", "function Main() Args = 'second' end"}});
        savedLimits_ = LuaMgr::limits;
        LuaMgr::limits = {8u << 20, 2'000'000};
        LuaMgr::ReleaseInstance();
        host = LuaMgr::Instance();
    }
    ~LuaHostTest() override {
        LuaMgr::ReleaseInstance();
        LuaMgr::limits = savedLimits_;
    }
    engine::LuaState& L() { return *host->mLuaEnv; }

    TempDataFolder folder{"luahost"};
    LuaMgr* host = nullptr;

private:
    engine::LuaLimits savedLimits_;
};

}  // namespace

TEST_F(LuaHostTest, LoadLuaFileIndexesTheBundlesAndCallsTheEntryPoints) {
    host->LoadLuaFile();
    EXPECT_TRUE(host->luaAb.count("main.lua.bytes"));
    EXPECT_TRUE(host->luaAb.count("base/mgr/uimgr.lua.bytes"));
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
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(*a, kUIMgr);
    EXPECT_FALSE(host->MyLoad("Nowhere"));
}

TEST_F(LuaHostTest, AtMostSixArgumentsArePassed) {
    host->LoadLuaFile();
    engine::LuaValues got;
    L().Register("Report", [&](const engine::LuaValues& a) { got = a; return engine::LuaValues{}; });
    ASSERT_TRUE(L().DoString("function Probe(...) Report(select('#', ...)) end"));
    LuaMgr::CallLuaFun(L().GetFunction("Probe"), nullptr, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ToInt(), 6);
    engine::LuaTable t = L().NewTable();
    LuaMgr::CallLuaFun(L().GetFunction("Probe"), &t, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(got[0].ToInt(), 7);  // the table and six
}

TEST_F(LuaHostTest, ModuleNamesTravelAsValuesNeverAsCode) {
    host->LoadLuaFile();
    int errors = L().errorCount();
    // A name that would break out of a quoted require if it were formatted into source.
    host->CallGlobleLuaFun("x' ) Pwned = true --", "Main");
    EXPECT_TRUE(L().GetGlobal("Pwned").IsNil());
    EXPECT_GT(L().errorCount(), errors);  // not found, logged
}

TEST_F(LuaHostTest, RunawayAndForbiddenScriptsAreStoppedAndLoggedWhileTheGameGoesOn) {
    host->LoadLuaFile();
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
    };
    std::string logFile = ::testing::TempDir() + "/luahost_" + std::to_string(getpid()) + ".log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(logFile.c_str());
        engine::Log::SetFile(logFile);
        ASSERT_TRUE(L().DoString(c.code));
        int errors = L().errorCount();
        LuaMgr::CallLuaFun(L().GetFunction("Bad"), nullptr, {});
        engine::Log::SetFile("");
        EXPECT_EQ(L().errorCount(), errors + 1);
        std::string text;
        {
            std::ifstream in(logFile);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_NE(text.find(c.logged), std::string::npos) << text.substr(0, 400);
        // The host still works: a plain call after the stopped one.
        engine::LuaValues n = L().GetFunction("Count").Call({1, 2});
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].ToInt(), 2);
        EXPECT_LE(L().memoryUsed(), LuaMgr::limits.memoryBytes);
        Frames(1);
    }
    std::remove(logFile.c_str());
}
