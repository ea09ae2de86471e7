#pragma once
// Hosts the Lua scripts that arrive as text assets in the bundles under the data folder's "lua"
// folder: indexes them by module name, serves them to `require`, and starts them through their
// entry points. Only source text runs, only the safe libraries are open, and each call from here
// has an instruction budget and the state a memory cap, so a runaway script is stopped and logged.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/script/LuaState.h"
#include "base/Singleton.h"

namespace FrameWork {

class LuaMgr : public Singleton<LuaMgr> {
public:
    // Limits of the state; a new host uses the values in force when it is made.
    static inline engine::LuaLimits limits{64u << 20, 50'000'000};
    static constexpr std::size_t kMaxArgs = 6;

    std::unique_ptr<engine::LuaState> mLuaEnv;
    engine::LuaTable mScriptEnv;
    std::map<std::string, engine::AssetBundle*> luaAb;
    int a = 11;  // not used

    void LoadLuaFile();
    // The source text of a module for `require`, or none.
    std::optional<std::string> MyLoad(const std::string& file);
    engine::LuaTable GetLuaTable(const std::string& filePath);
    void CallGlobleLuaFun(const std::string& filePath, const std::string& funName, const engine::LuaValues& args = {});
    void CallTableLuaFun(const std::string& filePath, const std::string& funName, const engine::LuaValues& args = {});
    static void CallLuaFun(const engine::LuaFunction& fun, const engine::LuaTable* table, const engine::LuaValues& args);
    void Clear();
    void Test();

    // "assets/templua/base/mgr/uimgr.lua.bytes" -> "base/mgr/uimgr.lua.bytes"
    static std::string ScriptName(const std::string& assetName);

    LuaMgr();

private:
    std::vector<std::unique_ptr<engine::AssetBundle>> loaded_;
    std::map<std::string, std::string> assetNames_;  // index key -> the asset's whole name in its bundle
};

}  // namespace FrameWork
