/*
 * Runs Lua chunks from strings and reads the outcome back in C++ through globals, table handles
 * and method calls. GoogleTest builds a new fixture for each test, so every test starts with its
 * own LuaState and no globals from another. Script failures are expected to come back as false or
 * an empty result and to raise an error count, leaving the state usable. The object tests also
 * need the fixture's world, which they step with Frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/script/LuaState.h"

extern "C" {
#include <lua.h>
}
#include "support/WorldFixture.h"

using namespace engine;

class LuaHost : public WorldTest {
protected:
    LuaState lua;
};

TEST_F(LuaHost, CallsTableFunctionsByNameWithTheTableFirst) {
    ASSERT_TRUE(lua.DoString(R"(
        Rows = { n = 3 }
        function Rows:CellCount() return self.n end
        function Rows.Echo(self, a, b) return b, a, self == Rows end
    )", "rows"));
    LuaTable rows = lua.GetTable("Rows");
    ASSERT_TRUE(rows);
    auto count = rows.CallMethod("CellCount");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].ToInt(), 3);
    // Echo names its first parameter self, so "x" lands in a and 2 in b. It returns them swapped,
    // which shows that both arguments and results keep their order.
    auto echo = rows.CallMethod("Echo", {LuaValue("x"), LuaValue(2)});
    ASSERT_EQ(echo.size(), 3u);
    EXPECT_EQ(echo[0].ToInt(), 2);
    EXPECT_EQ(echo[1].string, "x");
    EXPECT_TRUE(echo[2].boolean);
    EXPECT_EQ(lua.GetGlobal("Rows.n").ToInt(), 3);  // dotted names walk tables
}

TEST_F(LuaHost, ScriptErrorsAreLoggedAndReturnNothing) {
    ASSERT_TRUE(lua.DoString("T = {} function T:Boom() error('kaput') end function T:Nil() return nil + 1 end"));
    int errors = Log::ErrorCount();
    LuaTable t = lua.GetTable("T");
    EXPECT_TRUE(t.CallMethod("Boom").empty());
    EXPECT_TRUE(t.CallMethod("Nil").empty());
    EXPECT_TRUE(t.CallMethod("Missing").empty());
    EXPECT_FALSE(lua.DoString("this is not lua"));
    EXPECT_FALSE(lua.DoString("error('at load')"));
    // Three failed calls, one syntax error and one error raised while a chunk runs make five; each
    // is logged once.
    EXPECT_EQ(Log::ErrorCount(), errors + 5);
    EXPECT_EQ(lua_gettop(lua.raw()), 0);  // nothing left behind on the stack
    // The state still works after the errors.
    ASSERT_TRUE(lua.DoString("Ok = 1 + 1"));
    EXPECT_EQ(lua.GetGlobal("Ok").ToInt(), 2);
}

TEST_F(LuaHost, OnlySafeLibrariesAreOpen) {
    // An undefined global reads as nil in Lua, and a nil field is simply absent, so naming a
    // closed library here raises no error and Seen just lacks that key.
    ASSERT_TRUE(lua.DoString(R"(
        Seen = { io = io, os = os, package = package, debug = debug, require = require,
                 dofile = dofile, loadfile = loadfile, ffi = ffi }
        Have = { string.format('%d', 7), math.floor(2.5), table.concat({'a','b'}), utf8.char(20320) }
        local f = load('return 40 + 2')
        Loaded = f()
        Binary = load(string.dump(function() return 1 end))
    )"));
    for (const char* name : {"io", "os", "package", "debug", "require", "dofile", "loadfile", "ffi"})
        EXPECT_TRUE(lua.GetTable("Seen").Get(name).IsNil()) << name;
    // Get counts from 1, as Lua arrays do.
    EXPECT_EQ(lua.GetTable("Have").Get(1).string, "7");
    EXPECT_EQ(lua.GetTable("Have").Get(4).string, "你");
    EXPECT_EQ(lua.GetGlobal("Loaded").ToInt(), 42);
    // Loading from text still works, as Loaded shows.
    EXPECT_TRUE(lua.GetGlobal("Binary").IsNil());  // precompiled chunks are refused
}

TEST_F(LuaHost, ObjectHandlesReadNilOnceTheObjectIsDestroyed) {
    GameObject* g = GameObject::Create("Cell");
    lua.Register("Keep", [](const LuaValues& a) { return LuaValues{a.empty() ? LuaValue() : a[0]}; });
    lua.SetGlobal("Held", LuaValue(static_cast<Object*>(g)));
    EXPECT_EQ(lua.GetGlobal("Held").ToObject(), g);
    // The handle goes through a C++ function and back, and must still compare equal to the one Lua
    // holds.
    ASSERT_TRUE(lua.DoString("Same = Keep(Held) == Held"));
    EXPECT_TRUE(lua.GetGlobal("Same").boolean);
    Object::Destroy(g);
    // A frame runs before the checks, so they do not depend on Destroy taking effect at once. Lua
    // still holds the handle, which must now give null instead of a stale pointer.
    Frames(1);
    EXPECT_EQ(lua.GetGlobal("Held").ToObject(), nullptr);
    EXPECT_TRUE(lua.DoString("Name = tostring(Held)"));
    EXPECT_EQ(lua.GetGlobal("Name").string, "(destroyed)");
}

TEST_F(LuaHost, HostFunctionExceptionsBecomeScriptErrors) {
    lua.Register("Fail", [](const LuaValues&) -> LuaValues { throw std::runtime_error("host says no"); });
    // pcall returns false and then the message; select(2, ...) keeps the message. The check
    // searches within it, so added position text does no harm.
    ASSERT_TRUE(lua.DoString("Caught = select(2, pcall(Fail))"));
    EXPECT_NE(lua.GetGlobal("Caught").string.find("host says no"), std::string::npos);
    // Read after the caught failure, so only the uncaught one below is measured.
    int before = lua.errorCount();
    EXPECT_FALSE(lua.DoString("Fail()"));
    EXPECT_EQ(lua.errorCount(), before + 1);
}

TEST_F(LuaHost, ReferencesOutliveNothing) {
    // Declared outside the block so that it outlives the state it refers to.
    LuaTable kept;
    {
        LuaState other;
        other.DoString("X = {}");
        kept = other.GetTable("X");
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);  // its state is closed
    EXPECT_TRUE(kept.CallMethod("Any").empty());
}

// Finalizers run with the hooks off (so outside any budget), and again when the state closes.
TEST_F(LuaHost, ScriptsSetNoFinalizers) {
    GameObject* g = GameObject::Create("Cell");
    lua.SetGlobal("Held", LuaValue(static_cast<Object*>(g)));
    // The endless loops would hang the test if any of these finalizers were accepted and run.
    EXPECT_FALSE(lua.DoString("getmetatable(Held).__gc = function() while true do end end"));
    EXPECT_FALSE(lua.DoString("setmetatable({}, {__gc = function() while true do end end})"));
    // Lua marks an object for finalization when __gc is present in the metatable, even if it is
    // not a function, and a function could be put there later. So false has to be refused too.
    EXPECT_FALSE(lua.DoString("setmetatable({}, {__gc = false})"));
    // Lua frees an object that has a finalizer only in a cycle after the one that finalized it,
    // hence two collections.
    EXPECT_TRUE(lua.DoString("Held = nil collectgarbage() collectgarbage()"));
    // Other metatables work as before.
    ASSERT_TRUE(lua.DoString("local t = setmetatable({}, {__index = function(_, k) return k .. '!' end}) V = t.x"));
    EXPECT_EQ(lua.GetGlobal("V").string, "x!");
    Object::Destroy(g);
}
