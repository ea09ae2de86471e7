/*
 * Embeds a Lua interpreter for the host, with a memory cap, an instruction budget and a reduced
 * set of libraries. Calls from the host go through ProtectedCall, which refills the budget,
 * catches errors, logs them and turns the results into LuaValues with Read; Push does the reverse
 * for arguments. Tables and functions held by the host are registry references that share a
 * LuaStateLife with the state, so they can tell when it has been closed. Host functions run inside
 * CallHost, which turns C++ exceptions into Lua errors.
 */
#include "engine/script/LuaState.h"

#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/core/Log.h"
#include "engine/script/LuaPatterns.h"

namespace engine {

// Bookkeeping that outlives the interpreter. The state, each reference slot and a userdata in the
// registry share it, and the allocator, the hooks and the helpers reach it by raw pointer.
struct LuaStateLife {
    // Null once the state is being closed, which is how references learn that they are invalid.
    lua_State* L = nullptr;
    int errors = 0;
    std::size_t used = 0;
    // Zero means no limit.
    std::size_t cap = 0;
    long long budget = 0;
    // Budget left for the outermost host call in progress. Lua instructions and the pattern
    // matcher both draw on it.
    long long remaining = 0;
    int depth = 0;  // protected calls from the host in progress
};

// One registry entry, shared by the copies of a LuaReference. The entry is released when the last
// copy goes, and only if the state still exists.
struct LuaReference::Slot {
    std::shared_ptr<LuaStateLife> life;
    int ref = LUA_NOREF;
    ~Slot() {
        if (life && life->L && ref != LUA_NOREF) luaL_unref(life->L, LUA_REGISTRYINDEX, ref);
    }
};

namespace {

const char* const kObjectMeta = "engine.Object";

// The extra space holds a raw pointer to the life. Lua copies that space from the main thread into
// each new coroutine, so this works for any thread of the state.
LuaStateLife* LifeOf(lua_State* L) {
    LuaStateLife* life = nullptr;
    std::memcpy(&life, lua_getextraspace(L), sizeof(life));
    return life;
}

// Gives the owning pointer that a reference slot needs, where LifeOf gives only a raw one.
std::shared_ptr<LuaStateLife>* SharedLifeOf(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "engine.life");
    auto* p = static_cast<std::shared_ptr<LuaStateLife>*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return p;
}

// Push built the Ref inside memory that belongs to Lua, so its destructor has to be called by hand
// before Lua frees the block.
int ObjectGc(lua_State* L) {
    auto* ref = static_cast<Ref<Object>*>(luaL_checkudata(L, 1, kObjectMeta));
    ref->~Ref<Object>();
    return 0;
}

// Null for a value of another type as well as for a userdata whose Ref holds nothing, so callers
// need only one test.
Object* ObjectAt(lua_State* L, int index) {
    auto* ref = static_cast<Ref<Object>*>(luaL_testudata(L, index, kObjectMeta));
    return ref ? ref->get() : nullptr;
}

// Push makes a new userdata each time an object crosses over, so identity must be compared through
// the objects. Two handles that hold nothing compare equal.
int ObjectEq(lua_State* L) {
    lua_pushboolean(L, ObjectAt(L, 1) == ObjectAt(L, 2));
    return 1;
}

int ObjectToString(lua_State* L) {
    Object* o = ObjectAt(L, 1);
    std::string s = o ? o->DebugName() : std::string("(destroyed)");
    lua_pushstring(L, s.c_str());
    return 1;
}

// Source text only: a precompiled chunk could crash the interpreter.
int SafeLoad(lua_State* L) {
    int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (n >= 2) lua_pushvalue(L, 2); else lua_pushnil(L);
    // The mode is fixed here, and the caller's third argument is ignored.
    lua_pushstring(L, "t");
    // The environment is passed on only if the caller gave one, because load treats an explicit
    // nil as a nil environment and not as the default.
    if (n >= 4) {
        lua_pushvalue(L, 4);
        lua_call(L, 4, LUA_MULTRET);
    } else {
        lua_call(L, 3, LUA_MULTRET);
    }
    // The results lie above the n original arguments. A syntax error gives two of them, nil and
    // the message.
    return lua_gettop(L) - n;
}

// Message handler for ProtectedCall. It runs before the stack unwinds, so the traceback still
// shows where the error happened. An error value that is not a string is converted first.
int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// Runs the host function; false with message set when it threw. No Lua error is raised here,
// so no C++ frame is ever skipped by Lua's longjmp.
bool RunHost(lua_State* L, LuaState::HostFunction& fn, int& results, std::string& message) {
    try {
        LuaValues args;
        int n = lua_gettop(L);
        args.reserve(std::size_t(n));
        for (int i = 1; i <= n; ++i) args.push_back(LuaState::Read(L, i));
        LuaValues out = fn(args);
        luaL_checkstack(L, int(out.size()) + 1, "host results");
        for (auto& v : out) LuaState::Push(L, v);
        results = int(out.size());
        return true;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    return false;
}

int CallHost(lua_State* L) {
    auto* fn = static_cast<LuaState::HostFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = 0;
    bool ok;
    {
        // The inner block ends the string's life before lua_error jumps away. Lua has its own copy
        // of the message by then.
        std::string message;
        ok = RunHost(L, *fn, results, message);
        if (!ok) lua_pushstring(L, message.c_str());
    }
    if (!ok) return lua_error(L);
    return results;
}

// setmetatable without finalizers: Lua runs __gc with hooks off, so a finalizer would escape the
// instruction budget (and closing the state would run it too). A metatable marks its table for
// finalization only if it holds __gc when set, so checking here is enough.
int SafeSetMetatable(lua_State* L) {
    if (lua_istable(L, 2)) {
        lua_pushstring(L, "__gc");
        // The raw read runs no metamethod of the script. Any value other than nil counts, so '__gc
        // = false' is refused too.
        bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "scripts cannot set finalizers (__gc)");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    // Puts the original function below the arguments, as lua_call expects. The call removes all of
    // them, so afterwards the stack holds nothing but results.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Opens the libraries listed here and no others, which leaves out io, os, package and debug. The
// originals of load and setmetatable are kept as upvalues of their wrappers, where scripts see
// only the wrapper.
void OpenSafeLibraries(lua_State* L) {
    static const luaL_Reg libs[] = {
        {LUA_GNAME, luaopen_base},         {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},  {LUA_MATHLIBNAME, luaopen_math},    {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& lib : libs) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    // File access through the base library goes too.
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, SafeLoad, 1);
    lua_setglobal(L, "load");
    lua_getglobal(L, "setmetatable");
    lua_pushcclosure(L, SafeSetMetatable, 1);
    lua_setglobal(L, "setmetatable");
    // Needs the string table, so it comes after the loop that opens the libraries.
    OpenBoundedPatterns(L);
}

// Also the grain of the budget: with 2500 the remainder goes 1500, 500, -500, so a plain loop
// stops at the third check, after 3000 instructions.
constexpr int kHookEvery = 1000;  // instructions between budget checks

// The allocator for the whole state. It keeps used equal to the bytes Lua holds, and a refused
// request changes nothing.
void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* life = static_cast<LuaStateLife*>(ud);
    // For a new block Lua passes a type code in osize instead of a size, so it must not be
    // counted.
    std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        life->used -= old;
        return nullptr;
    }
    // Only growth is checked, because Lua relies on shrinking to succeed. With a cap of 1000 and
    // 900 used, growing a block from 100 to 300 would give 1100 and is refused.
    if (life->cap && nsize > old && life->used - old + nsize > life->cap) return nullptr;  // Lua raises a memory error
    void* p = std::realloc(ptr, nsize);
    if (p) life->used = life->used - old + nsize;
    return p;
}

int Panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    Log::Error("lua: unprotected error: ", msg ? msg : "(no message)");
    return 0;  // Lua aborts
}

// Called by Lua after each batch of instructions. Raising an error from a count hook is allowed
// and unwinds the script as an ordinary error would.
void BudgetHook(lua_State* L, lua_Debug*) {
    LuaStateLife* life = LifeOf(L);
    if (!life || life->budget <= 0 || life->depth == 0) return;
    life->remaining -= kHookEvery;
    if (life->remaining <= 0) {
        // From now on every instruction fails, so a script that catches the error with pcall
        // cannot keep running: the error reaches the host's call.
        lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
        luaL_error(L, "instruction budget of %I exceeded", (lua_Integer)life->budget);
    }
}

}  // namespace

// The error may jump over the caller's frames, so callers must hold no C++ object with a
// destructor at that point.
void ChargeScriptWork(lua_State* L, long long units) {
    LuaStateLife* life = LifeOf(L);
    if (!life || life->budget <= 0 || life->depth == 0) return;
    life->remaining -= units;
    if (life->remaining <= 0) {
        lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);  // as in BudgetHook: a pcall cannot go on
        luaL_error(L, "instruction budget of %I exceeded", (lua_Integer)life->budget);
    }
}

// require: the host's loaders only. C++ work happens in the helper, which raises no Lua error, so
// no destructor is skipped by Lua's longjmp.
struct LuaRequire {
    // Pushes the loaded module's chunk; false with the message pushed instead.
    static bool LoadChunk(lua_State* L, LuaState* self, const char* name) {
        std::optional<std::string> source;
        std::string message;
        try {
            // Loaders are asked in the order they were added, and the first one that returns a
            // source wins.
            for (auto& loader : self->loaders_) {
                source = loader(name);
                if (source) break;
            }
            if (!source) message = std::string("module '") + name + "' not found";
        } catch (const std::exception& e) {
            message = std::string("module '") + name + "': " + e.what();
        }
        if (source) {
            std::string chunk = std::string("@") + name;
            // The '@' tells Lua that the rest is a file name, so messages read name and line. The
            // mode 't' refuses precompiled chunks here as well.
            if (luaL_loadbufferx(L, source->data(), source->size(), chunk.c_str(), "t") == LUA_OK) return true;
            return false;  // the syntax error is on the stack
        }
        lua_pushstring(L, message.c_str());
        return false;
    }

    // Each module runs once, and its result is kept in a registry table under its name. A module
    // that fails stores nothing, so the next require tries it again.
    static int Require(lua_State* L) {
        auto* self = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1)));
        const char* name = luaL_checkstring(L, 1);
        lua_settop(L, 1);
        lua_getfield(L, LUA_REGISTRYINDEX, "engine.loaded");  // 2
        lua_pushvalue(L, 1);
        lua_rawget(L, 2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
        if (!LoadChunk(L, self, name)) return lua_error(L);
        // The chunk receives the module's name as its argument, readable there as '...'.
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        // A module that returns nothing is stored as true. A stored nil would look like a module
        // not loaded yet, and the chunk would run again.
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_pushboolean(L, 1);
        }
        lua_pushvalue(L, 1);
        lua_pushvalue(L, -2);
        lua_rawset(L, 2);
        return 1;
    }
};

// ---- references

bool LuaReference::valid() const { return slot_ && slot_->life && slot_->life->L && slot_->ref != LUA_NOREF; }

// Compares the Lua values, so two separate references to one table are equal. Two invalid
// references are equal as well, and values from different states never are.
bool LuaReference::operator==(const LuaReference& o) const {
    if (!valid() || !o.valid()) return valid() == o.valid();
    if (slot_ == o.slot_) return true;
    lua_State* L = slot_->life->L;
    if (L != o.slot_->life->L) return false;
    Push();
    o.Push();
    bool eq = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return eq;
}

// Leaves one value on the stack and returns the state to work on, or returns null and leaves the
// stack alone. The caller pops the value.
lua_State* LuaReference::Push() const {
    if (!valid()) return nullptr;
    lua_State* L = slot_->life->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
    return L;
}

// ---- values

LuaValue::LuaValue(Object* o) {
    if (o) {
        type = Type::Object;
        object = Ref<Object>(o);
    }
}

LuaValue::LuaValue(const LuaTable& t) {
    if (t.valid()) {
        type = Type::Table;
        ref = std::make_shared<LuaReference>(t);
    }
}

LuaValue::LuaValue(const LuaFunction& f) {
    if (f.valid()) {
        type = Type::Function;
        ref = std::make_shared<LuaReference>(f);
    }
}

// Clamps before converting, since casting a double outside the range of int is undefined: 3e9
// gives INT_MAX, NaN gives 0 and -2.7 gives -2.
int LuaValue::ToInt() const {
    if (type != Type::Number || std::isnan(number)) return 0;
    if (number >= double(INT_MAX)) return INT_MAX;
    if (number <= double(INT_MIN)) return INT_MIN;
    return int(number);
}

// The assignment goes through the base class, so the result shares the slot and no new registry
// entry is made. A value of another type gives an invalid table.
LuaTable LuaValue::ToTable() const {
    LuaTable t;
    if (type == Type::Table && ref) static_cast<LuaReference&>(t) = *ref;
    return t;
}

LuaFunction LuaValue::ToFunction() const {
    LuaFunction f;
    if (type == Type::Function && ref) static_cast<LuaReference&>(f) = *ref;
    return f;
}

// ---- functions and tables

LuaValues LuaFunction::Call(const LuaValues& args) const {
    lua_State* L = Push();
    if (!L) {
        Log::Error("lua: call of a missing function");
        return {};
    }
    // The room is for the arguments and the message handler that ProtectedCall inserts.
    if (!lua_checkstack(L, int(args.size()) + 2)) {
        lua_pop(L, 1);
        Log::Error("lua: too many arguments");
        return {};
    }
    for (auto& a : args) LuaState::Push(L, a);
    return LuaState::ProtectedCall(L, int(args.size()), "function");
}

LuaValue LuaTable::Get(const std::string& key) const {
    lua_State* L = Push();
    if (!L) return {};
    lua_getfield(L, -1, key.c_str());  // may run an __index metamethod; a failing one is a script bug
    LuaValue v = LuaState::Read(L, -1);
    lua_pop(L, 2);
    return v;
}

// A raw read, so unlike the lookup by name it runs no __index metamethod.
LuaValue LuaTable::Get(int index) const {
    lua_State* L = Push();
    if (!L) return {};
    lua_rawgeti(L, -1, index);
    LuaValue v = LuaState::Read(L, -1);
    lua_pop(L, 2);
    return v;
}

// A raw write: the key is stored in this very table and a __newindex metamethod is not asked. A
// Nil value removes the key.
void LuaTable::Set(const std::string& key, const LuaValue& v) const {
    lua_State* L = Push();
    if (!L) return;
    lua_pushstring(L, key.c_str());
    LuaState::Push(L, v);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Finds functions stored in the table itself, not those inherited through __index. Any other value
// gives an invalid function.
LuaFunction LuaTable::GetFunction(const std::string& name) const {
    lua_State* L = Push();
    if (!L) return {};
    lua_pushstring(L, name.c_str());
    lua_rawget(L, -2);
    LuaValue v = LuaState::Read(L, -1);
    lua_pop(L, 2);
    return v.ToFunction();
}

// Passes the table as the first argument, as the Lua call t:name(...) does.
LuaValues LuaTable::CallMethod(const std::string& name, const LuaValues& args) const {
    LuaFunction fn = GetFunction(name);
    if (!fn) {
        Log::Error("lua: the table has no function ", name);
        return {};
    }
    LuaValues all;
    all.reserve(args.size() + 1);
    all.push_back(LuaValue(*this));
    all.insert(all.end(), args.begin(), args.end());
    return fn.Call(all);
}

// ---- the state

LuaState::LuaState(LuaLimits limits) : limits_(limits) {
    life_ = std::make_shared<LuaStateLife>();
    // The limits must be in place before lua_newstate, which already allocates through Allocate
    // and so counts against the cap.
    life_->cap = limits.memoryBytes;
    life_->budget = limits.instructionBudget;
    L_ = lua_newstate(Allocate, life_.get());
    if (!L_) throw std::bad_alloc();
    lua_atpanic(L_, Panic);
    life_->L = L_;
    LuaStateLife* raw = life_.get();
    // Set before any code can call LifeOf, and before coroutines exist, since they copy this space
    // when created.
    std::memcpy(lua_getextraspace(L_), &raw, sizeof(raw));
    // The shared life, so values read by static helpers can keep the state's references.
    void* mem = lua_newuserdatauv(L_, sizeof(std::shared_ptr<LuaStateLife>), 0);
    new (mem) std::shared_ptr<LuaStateLife>(life_);
    // Metatable whose __gc destroys the shared pointer built in the userdata, so closing the state
    // gives up this share of the life.
    lua_newtable(L_);
    lua_pushcfunction(L_, [](lua_State* L) -> int {
        static_cast<std::shared_ptr<LuaStateLife>*>(lua_touserdata(L, 1))->~shared_ptr();
        return 0;
    });
    lua_setfield(L_, -2, "__gc");
    lua_setmetatable(L_, -2);
    lua_setfield(L_, LUA_REGISTRYINDEX, "engine.life");

    luaL_newmetatable(L_, kObjectMeta);
    lua_pushcfunction(L_, ObjectGc);
    lua_setfield(L_, -2, "__gc");
    lua_pushcfunction(L_, ObjectEq);
    lua_setfield(L_, -2, "__eq");
    lua_pushcfunction(L_, ObjectToString);
    lua_setfield(L_, -2, "__tostring");
    // getmetatable gives scripts this name instead of the table, so none can put a finalizer on it.
    lua_pushstring(L_, kObjectMeta);
    lua_setfield(L_, -2, "__metatable");
    lua_pop(L_, 1);

    OpenSafeLibraries(L_);

    // New coroutines copy the hook, so the budget reaches them too.
    if (limits.instructionBudget > 0) lua_sethook(L_, BudgetHook, LUA_MASKCOUNT, kHookEvery);
}

// Loaders are asked in the order of these calls. The closure holds this as a plain pointer, so the
// LuaState must stay at its address while scripts can run.
void LuaState::AddLoader(ModuleLoader loader) {
    // `require` exists only once the host gives it somewhere to look.
    if (loaders_.empty()) {
        lua_newtable(L_);
        lua_setfield(L_, LUA_REGISTRYINDEX, "engine.loaded");
        lua_pushlightuserdata(L_, this);
        lua_pushcclosure(L_, LuaRequire::Require, 1);
        lua_pushvalue(L_, -1);
        lua_setfield(L_, LUA_REGISTRYINDEX, "engine.require");  // the host's own, whatever scripts do to the global
        lua_setglobal(L_, "require");
    }
    loaders_.push_back(std::move(loader));
}

// Shares the cache with the script's require, so a module already loaded is returned without
// running. A failure is logged and gives an empty list.
LuaValues LuaState::Require(const std::string& name) {
    lua_getfield(L_, LUA_REGISTRYINDEX, "engine.require");
    lua_pushlstring(L_, name.data(), name.size());
    return ProtectedCall(L_, 1, ("require " + name).c_str());
}

std::size_t LuaState::memoryUsed() const { return life_->used; }

LuaState::~LuaState() {
    // References still held elsewhere become invalid; their slots skip the unref.
    life_->L = nullptr;
    // Closing frees every block through Allocate, which writes to the life. It still exists here,
    // because life_ is destroyed after this body.
    lua_close(L_);
}

int LuaState::errorCount() const { return life_->errors; }

// Compiles and runs a chunk and drops its results. The '=' makes messages show chunkName as it is.
bool LuaState::DoString(const std::string& code, const std::string& chunkName) {
    if (luaL_loadbufferx(L_, code.data(), code.size(), ("=" + chunkName).c_str(), "t") != LUA_OK) {
        Log::Error("lua: ", lua_tostring(L_, -1));
        ++life_->errors;
        lua_pop(L_, 1);
        return false;
    }
    // ProtectedCall returns an empty list both for a failure and for a chunk without results, so
    // success is read from the error count. A failed nested call from a host function therefore
    // gives false too.
    int before = life_->errors;
    ProtectedCall(L_, 0, chunkName.c_str());
    return life_->errors == before;
}

// Follows dots through nested tables: 'ui.menu.title' reads ui, then menu in it, then title. Reads
// are raw, so no script code runs, and a step that is not a table gives an empty value.
LuaValue LuaState::GetGlobal(const std::string& name) const {
    lua_pushglobaltable(L_);
    std::size_t start = 0;
    while (true) {
        std::size_t dot = name.find('.', start);
        std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!lua_istable(L_, -1)) {
            lua_pop(L_, 1);
            return {};
        }
        lua_pushstring(L_, part.c_str());
        lua_rawget(L_, -2);
        // Drops the parent table, so one value is on the stack at each round.
        lua_remove(L_, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    LuaValue v = Read(L_, -1);
    lua_pop(L_, 1);
    return v;
}

// The name is not split at dots, unlike in GetGlobal: 'a.b' sets one global with that very name.
void LuaState::SetGlobal(const std::string& name, const LuaValue& v) {
    Push(L_, v);
    lua_setglobal(L_, name.c_str());
}

LuaTable LuaState::NewTable() {
    lua_newtable(L_);
    // Read stores the table in the registry, which keeps it alive after the pop.
    LuaValue v = Read(L_, -1);
    lua_pop(L_, 1);
    return v.ToTable();
}

void LuaState::Register(const std::string& name, HostFunction fn) {
    // Each function has its own heap block, because the closure keeps its address and hosts_ may
    // move its elements as it grows. Registering a name again keeps the old function, so a script
    // that saved it can still call it.
    hosts_.push_back(std::make_unique<HostFunction>(std::move(fn)));
    lua_pushlightuserdata(L_, hosts_.back().get());
    lua_pushcclosure(L_, CallHost, 1);
    lua_setglobal(L_, name.c_str());
}

void LuaState::Push(lua_State* L, const LuaValue& v) {
    switch (v.type) {
    case LuaValue::Type::Nil: lua_pushnil(L); break;
    case LuaValue::Type::Boolean: lua_pushboolean(L, v.boolean); break;
    case LuaValue::Type::Number:
        // LuaValue holds numbers as doubles, so whole ones go back as Lua integers: 3.0 arrives as
        // 3 and works as an integer. Below 9.0e15 a double holds whole numbers exactly. Infinity
        // and NaN fail the test and stay floats.
        if (std::floor(v.number) == v.number && std::fabs(v.number) < 9.0e15) lua_pushinteger(L, lua_Integer(v.number));
        else lua_pushnumber(L, v.number);
        break;
    case LuaValue::Type::String: lua_pushlstring(L, v.string.data(), v.string.size()); break;
    case LuaValue::Type::Table:
    case LuaValue::Type::Function:
        // A reference of another state cannot cross over.
        if (v.ref && v.ref->valid() && v.ref->slot_->life->L == L) v.ref->Push();
        else lua_pushnil(L);
        break;
    case LuaValue::Type::Object:
        if (Object* o = v.object.get()) {
            void* mem = lua_newuserdatauv(L, sizeof(Ref<Object>), 0);
            new (mem) Ref<Object>(o);
            luaL_setmetatable(L, kObjectMeta);
        } else {
            lua_pushnil(L);
        }
        break;
    }
}

// Leaves the stack as it found it. Nil, coroutines and light userdata give an empty value.
LuaValue LuaState::Read(lua_State* L, int index) {
    // The pushes below would shift what a negative index refers to.
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return LuaValue(bool(lua_toboolean(L, index)));
    case LUA_TNUMBER: return LuaValue(double(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        // The length is passed along, so zero bytes inside the string are kept.
        return LuaValue(std::string(s, len));
    }
    case LUA_TTABLE:
    case LUA_TFUNCTION: {
        auto* shared = SharedLifeOf(L);
        if (!shared) return {};
        LuaValue v;
        v.type = lua_type(L, index) == LUA_TTABLE ? LuaValue::Type::Table : LuaValue::Type::Function;
        v.ref = std::make_shared<LuaReference>();
        v.ref->slot_ = std::make_shared<LuaReference::Slot>();
        v.ref->slot_->life = *shared;
        lua_pushvalue(L, index);
        // luaL_ref pops the copy made above and stores it in the registry, where the collector
        // sees it as in use.
        v.ref->slot_->ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return v;
    }
    case LUA_TUSERDATA:
        if (Object* o = ObjectAt(L, index)) return LuaValue(o);
        return {};
    default: return {};
    }
}

// Expects the function and its nargs arguments on top of the stack and removes them in every case.
// With a function and two arguments at slots 1 to 3, base is 1; the handler goes to slot 1, the
// function moves to 2, and results begin at base + 1.
LuaValues LuaState::ProtectedCall(lua_State* L, int nargs, const char* what) {
    int base = lua_gettop(L) - nargs;  // the function's slot
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    LuaStateLife* life = LifeOf(L);
    // Only the outermost call refills the budget. A call made by a host function inside a script
    // spends what the script has left, so nesting gains no time.
    if (life && life->depth++ == 0) life->remaining = life->budget;
    int status = lua_pcall(L, nargs, LUA_MULTRET, base);
    // A spent budget left the hook firing at every instruction. The normal interval comes back
    // once the outermost call is over.
    if (life && --life->depth == 0 && life->budget > 0) lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookEvery);
    if (status != LUA_OK) {
        const char* msg = lua_tostring(L, -1);
        if (status == LUA_ERRMEM && life && life->cap)
            Log::Error("lua: error in ", what, ": ", msg ? msg : "not enough memory", " (memory cap of ", life->cap, " bytes)");
        else
            Log::Error("lua: error in ", what, ": ", msg ? msg : "(no message)");
        if (life) ++life->errors;
        // Comes after the logging, since msg points into the string that this removes from the
        // stack.
        lua_settop(L, base - 1);
        // With the failed call's values off the stack, a full collection can free them, so the
        // next call does not start at the cap.
        if (status == LUA_ERRMEM) lua_gc(L, LUA_GCCOLLECT);
        return {};
    }
    LuaValues out;
    int top = lua_gettop(L);
    out.reserve(std::size_t(top - base));
    for (int i = base + 1; i <= top; ++i) out.push_back(Read(L, i));
    lua_settop(L, base - 1);
    return out;
}

}  // namespace engine
