// Fuzz target: the counted pattern matcher against Lua's own. Any subject, pattern, start and
// replacement give the same results or the same error from string.find, match, gmatch and gsub
// in both; a call whose matcher work passes the budget stops with the budget's error (and is not
// run through Lua's own, which would take as long).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/script/LuaPatterns.h"

namespace {

// Work units the current input may still spend. ChargeScriptWork counts it down, and the entry
// point refills it before the counted run.
long long gRemaining = 0;
// Set just before the budget error is raised, so the entry point can tell a spent budget from an
// ordinary pattern error.
bool gSpent = false;

// Run turns an op number into one library call. Repl and Tab cover the kinds of replacement value:
// nil or false keeps the match, while a table or true is an error. Op 6 uses replacement strings
// that can be malformed, a lone '%' or a capture the pattern may not have. The cut at 40 matches
// bounds the gmatch output.
const char* kSetUp = R"(
    Repl = function(a, ...) if a == 'x' then return nil end if a == 'y' then return {} end return '<' .. tostring(a) .. select('#', ...) .. '>' end
    Tab = { a = '1', b = true, c = false, [1] = 'one' }
    function Run(op, s, p, init, plain)
        if op == 0 then return string.find(s, p, init, plain)
        elseif op == 1 then return string.match(s, p, init)
        elseif op == 2 then
            local out, n = {}, 0
            for a, b, c in string.gmatch(s, p, init) do
                n = n + 1
                out[#out + 1] = tostring(a) .. '|' .. tostring(b) .. '|' .. tostring(c)
                if n == 40 then break end
            end
            return table.concat(out, ','), n
        elseif op == 3 then return string.gsub(s, p, '[%0%1]', init)
        elseif op == 4 then return string.gsub(s, p, Repl, init)
        elseif op == 5 then return string.gsub(s, p, Tab)
        else return string.gsub(s, p, plain and '%' or '%2', init) end
    end
)";

// Both states load the same libraries and script and differ only in OpenBoundedPatterns, which
// runs once the string library is in place. Clearing the stack drops the library tables left by
// luaL_requiref, because Outcome reads its results from index 1.
lua_State* NewState(bool counted) {
    lua_State* L = luaL_newstate();
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(L, 0);
    if (counted) engine::OpenBoundedPatterns(L);
    if (luaL_dostring(L, kSetUp) != LUA_OK) std::abort();
    return L;
}

// The call's outcome as text: every result with its type, or the error.
std::string Outcome(lua_State* L, int op, const std::string& s, const std::string& p, lua_Integer init, bool plain) {
    lua_getglobal(L, "Run");
    lua_pushinteger(L, op);
    lua_pushlstring(L, s.data(), s.size());
    lua_pushlstring(L, p.data(), p.size());
    lua_pushinteger(L, init);
    lua_pushboolean(L, plain);
    std::string out;
    if (lua_pcall(L, 5, LUA_MULTRET, 0) != LUA_OK) {
        out = std::string("error:") + lua_tostring(L, -1);
    } else {
        for (int i = 1; i <= lua_gettop(L); ++i) {
            out += luaL_typename(L, i);
            out += ':';
            // Other types are recorded by name alone. The type name is appended first because
            // lua_tolstring turns a number on the stack into a string in place. The explicit
            // length keeps zero bytes inside a result.
            if (lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TNUMBER) {
                std::size_t n = 0;
                const char* v = lua_tolstring(L, i, &n);
                out.append(v, n);
            }
            out += ';';
        }
    }
    lua_settop(L, 0);
    return out;
}

}  // namespace

namespace engine {
// luaL_error does not return: it unwinds to the lua_pcall in Outcome, so the flag has to be set
// first. Reaching exactly zero already counts as spent.
void ChargeScriptWork(lua_State* L, long long units) {
    gRemaining -= units;
    if (gRemaining <= 0) {
        gSpent = true;
        luaL_error(L, "budget spent");
    }
}
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static lua_State* counted = NewState(true);
    static lua_State* stock = NewState(false);
    int op = data[0] % 7;
    lua_Integer init = lua_Integer(data[1] & 0x0F) - 6;  // -6 .. 9, 0 and negatives included
    bool plain = (data[1] & 0x10) != 0;
    // The pattern length is capped by what follows the three control bytes. With size 10 and
    // data[2] = 200, the pattern takes all 7 bytes and the subject is empty.
    std::size_t plen = std::min<std::size_t>(data[2], size - 3);
    std::string pattern(reinterpret_cast<const char*>(data + 3), plen);
    std::string subject(reinterpret_cast<const char*>(data + 3 + plen), size - 3 - plen);
    gRemaining = 50000;
    gSpent = false;
    std::string ours = Outcome(counted, op, subject, pattern, init, plain);
    if (gSpent) {
        // A spent budget must surface as the call's error and not be swallowed on the way out.
        if (ours.find("budget spent") == std::string::npos) std::abort();
        return 0;
    }
    std::string theirs = Outcome(stock, op, subject, pattern, init, plain);
    if (ours != theirs) {
        std::fprintf(stderr, "op %d init %lld plain %d\nours:   %s\ntheirs: %s\n", op, (long long)init, plain, ours.c_str(), theirs.c_str());
        std::abort();
    }
    // The states live across inputs, so a collection step is run on each to keep garbage from
    // piling up.
    lua_gc(counted, LUA_GCSTEP, 0);
    lua_gc(stock, LUA_GCSTEP, 0);
    return 0;
}
