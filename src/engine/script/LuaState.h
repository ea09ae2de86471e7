#pragma once
// The Lua 5.4 host: one state per host object, values boxed in and out, tables and functions
// held by reference and looked up by name, and every call made as a protected call. A script
// error is logged with its traceback and the call returns nothing; the game goes on.
//
//   engine::LuaState lua;
//   lua.DoString("Rows = { CellCount = function(self) return 1000 end }", "rows");
//   engine::LuaTable rows = lua.GetTable("Rows");
//   auto out = rows.CallMethod("CellCount");           // empty after an error
//   int n = out.empty() ? 0 : out[0].ToInt();
//
// Only the safe standard libraries are open: base (without dofile, loadfile, and with a load
// that takes source text only), coroutine, table, string, math and utf8. No io, os, package
// (so no C module loading), debug or ffi. `require` exists once the host adds a loader
// (AddLoader) and asks those loaders for source text and nothing else.
//
// Limits (LuaLimits): a memory cap for the whole state and an instruction budget for each call
// from the host, so a script that allocates without end or never returns is stopped with an
// error (logged like any script error) and the game goes on.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct lua_State;

namespace engine {

class LuaState;
struct LuaStateLife;

// A table or function kept in the state's registry. Copies share the reference; it is released
// when the last copy goes, and reads as invalid once its state is closed.
class LuaReference {
public:
    LuaReference() = default;
    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const LuaReference& o) const;

protected:
    friend class LuaState;
    friend struct LuaValue;
    struct Slot;
    std::shared_ptr<Slot> slot_;
    lua_State* Push() const;  // pushes the referenced value; nullptr when invalid
};

class LuaTable;
class LuaFunction;

// A boxed value crossing the boundary. Objects travel as handles that read as nil once the
// object is destroyed, so a script never holds a dangling pointer.
struct LuaValue {
    enum class Type { Nil, Boolean, Number, String, Table, Function, Object };
    Type type = Type::Nil;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::shared_ptr<LuaReference> ref;  // table or function
    Ref<Object> object;

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    LuaValue(bool b) : type(Type::Boolean), boolean(b) {}
    LuaValue(int n) : type(Type::Number), number(n) {}
    LuaValue(double n) : type(Type::Number), number(n) {}
    LuaValue(float n) : type(Type::Number), number(n) {}
    LuaValue(const char* s) : type(Type::String), string(s) {}
    LuaValue(std::string s) : type(Type::String), string(std::move(s)) {}
    LuaValue(Object* o);
    LuaValue(const LuaTable& t);
    LuaValue(const LuaFunction& f);

    bool IsNil() const { return type == Type::Nil; }
    // A number as an int: truncated toward zero, saturated at the int range, 0 for NaN or a
    // non-number.
    int ToInt() const;
    double ToNumber() const { return type == Type::Number ? number : 0; }
    // The object, or nullptr (not an object, or destroyed).
    Object* ToObject() const { return type == Type::Object ? object.get() : nullptr; }
    template <class T> T* As() const { return dynamic_cast<T*>(ToObject()); }
    LuaTable ToTable() const;
    LuaFunction ToFunction() const;
};

using LuaValues = std::vector<LuaValue>;

class LuaFunction : public LuaReference {
public:
    // A protected call; the results, or nothing (and a log line) when the script fails.
    LuaValues Call(const LuaValues& args = {}) const;
};

class LuaTable : public LuaReference {
public:
    // The field's value (nil when absent or not a table).
    LuaValue Get(const std::string& key) const;
    LuaValue Get(int index) const;  // t[index], 1-based as Lua counts
    void Set(const std::string& key, const LuaValue& v) const;
    // The function stored under name, or an invalid function.
    LuaFunction GetFunction(const std::string& name) const;
    // t:name(args...): calls the function under name with the table as first argument.
    // Nothing (and a log line) when there is no such function or it fails.
    LuaValues CallMethod(const std::string& name, const LuaValues& args = {}) const;
};

struct LuaLimits {
    std::size_t memoryBytes = 0;      // 0: no cap
    long long instructionBudget = 0;  // per call from the host; 0: none
};

class LuaState {
public:
    explicit LuaState(LuaLimits limits = {});
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Runs source text (never precompiled chunks). False, with a log line, on a syntax or run
    // error.
    bool DoString(const std::string& code, const std::string& chunkName = "chunk");
    // A global by name; dotted names walk tables ("Base.Mgr.UIMgr").
    LuaValue GetGlobal(const std::string& name) const;
    void SetGlobal(const std::string& name, const LuaValue& v);
    LuaTable GetTable(const std::string& name) const { return GetGlobal(name).ToTable(); }
    LuaFunction GetFunction(const std::string& name) const { return GetGlobal(name).ToFunction(); }
    LuaTable NewTable();

    // Makes a host function callable from scripts under a global name. An exception thrown by
    // fn becomes a script error at the call.
    using HostFunction = std::function<LuaValues(const LuaValues& args)>;
    void Register(const std::string& name, HostFunction fn);

    // A source of modules for `require`: the source text of a module name, or none to let the
    // next loader try. Loaders are asked in the order added; a module runs once and its result
    // is kept.
    using ModuleLoader = std::function<std::optional<std::string>(const std::string& name)>;
    void AddLoader(ModuleLoader loader);
    // require(name) from the host: the module's result, or nothing (and a log line) on an error.
    LuaValues Require(const std::string& name);

    // Script errors logged since this state was made (for tools and tests).
    int errorCount() const;
    // Bytes the state holds now.
    std::size_t memoryUsed() const;
    const LuaLimits& limits() const { return limits_; }
    lua_State* raw() const { return L_; }

    // ---- used by the binding itself
    static void Push(lua_State* L, const LuaValue& v);
    static LuaValue Read(lua_State* L, int index);
    // Calls the function below nargs arguments on the stack; logs and returns nothing on error.
    static LuaValues ProtectedCall(lua_State* L, int nargs, const char* what);

private:
    lua_State* L_ = nullptr;
    std::shared_ptr<LuaStateLife> life_;
    std::vector<std::unique_ptr<HostFunction>> hosts_;
    std::vector<ModuleLoader> loaders_;
    LuaLimits limits_;
    friend struct LuaRequire;
};

}  // namespace engine
