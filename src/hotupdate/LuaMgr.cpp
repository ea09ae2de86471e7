/*
 * Loads script bundles and runs Lua entry points. LoadLuaFile fills luaAb, which maps a lower-case
 * module file name to the bundle holding it; the loader set in the constructor answers each
 * `require` from that map through MyLoad. Calls from C++ first require the module, then look up a
 * global function or a table's function, and end in CallLuaFun.
 */
#include "hotupdate/LuaMgr.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/text/AsciiText.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/UpdateMgr.h"

namespace FrameWork {

using engine::Log;
namespace fs = std::filesystem;

using engine::AsciiLower;
using engine::LastPathSegment;

LuaMgr::LuaMgr() : mLuaEnv(std::make_unique<engine::LuaState>(limits)) {
    mLuaEnv->AddLoader([this](const std::string& name) { return MyLoad(name); });
    mScriptEnv = mLuaEnv->NewTable();
}

// Both sides are lowered before comparing, so the prefix is removed whatever its case. A name
// without the prefix is kept whole, in lower case.
std::string LuaMgr::ScriptName(const std::string& assetName) {
    std::string prefix = AsciiLower(std::string("Assets/") + AppConst::LuaTempDir + "/");
    std::string name = AsciiLower(assetName);
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

void LuaMgr::LoadLuaFile() {
    std::string root = UpdateMgr::DataPath() + AsciiLower(AppConst::luaDir);
    std::vector<std::string> files;
    std::error_code ec;
    // symlink_status does not follow links, so a root that is itself a link is not walked; linked
    // entries are skipped below as well.
    if (fs::is_directory(fs::symlink_status(root, ec)))
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink(ec) && it->is_regular_file(ec) && it->path().extension() == AppConst::ExtName)
                files.push_back(it->path().string());
    // The order of the walk decides which bundle serves a name held twice; keep it the same every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto bundle = engine::AssetBundle::LoadFromFile(f);
        if (!bundle) continue;
        // emplace keeps the first holder of a name: if a.asset and b.asset in one folder both
        // carry it, a.asset serves it. The map holds plain pointers, which stay valid because
        // loaded_ takes ownership of the bundle next.
        for (const auto& asset : bundle->GetAllAssetNames()) luaAb.emplace(ScriptName(asset), bundle.get());
        loaded_.push_back(std::move(bundle));
    }
    // Runs after the whole index is built, since Main may require modules from any bundle.
    CallGlobleLuaFun("Main", "Main", {"2342342342"});
    CallTableLuaFun("Base/Mgr/UIMgr", "OpenUI");
}

// "Base_Mgr_UIMgr" and "Base/Mgr/UIMgr" both become the key "base/mgr/uimgr.lua.bytes". None is
// returned when the index or the bundle lacks the module.
std::optional<std::string> LuaMgr::MyLoad(const std::string& file) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '_', '/');
    name += ".lua.bytes";
    auto it = luaAb.find(AsciiLower(name));
    if (it == luaAb.end()) return std::nullopt;
    const engine::TextAsset* asset = it->second->LoadAsset(LastPathSegment(name));
    if (!asset) return std::nullopt;
    return asset->text();
}

// The module must set a global named after its last path part: "Base/Mgr/UIMgr" is expected to
// leave a table in UIMgr. What the module returns to require is not used.
engine::LuaTable LuaMgr::GetLuaTable(const std::string& filePath) {
    mLuaEnv->Require(filePath);
    return mLuaEnv->GetGlobal(LastPathSegment(filePath)).ToTable();
}

void LuaMgr::CallGlobleLuaFun(const std::string& filePath, const std::string& funName, const engine::LuaValues& args) {
    mLuaEnv->Require(filePath);
    // Looked up after Require, because loading the module is what defines the function.
    engine::LuaFunction fn = mLuaEnv->GetFunction(funName);
    if (!fn) {
        Log::Error("lua: no global function ", funName, " after loading ", filePath);
        return;
    }
    CallLuaFun(fn, nullptr, args);
}

void LuaMgr::CallTableLuaFun(const std::string& filePath, const std::string& funName, const engine::LuaValues& args) {
    mScriptEnv = GetLuaTable(filePath);
    if (!mScriptEnv) {
        Log::Error("lua: no table ", LastPathSegment(filePath), " after loading ", filePath);
        return;
    }
    engine::LuaFunction fn = mScriptEnv.GetFunction(funName);
    if (!fn) Log::Error("lua: the table ", LastPathSegment(filePath), " has no function ", funName);
    else CallLuaFun(fn, &mScriptEnv, args);
    // Lets go of the table once the call is over.
    mScriptEnv = engine::LuaTable();
}

void LuaMgr::CallLuaFun(const engine::LuaFunction& fun, const engine::LuaTable* table, const engine::LuaValues& args) {
    engine::LuaValues all;
    // The table goes first, as self in Lua's colon call, and does not count towards kMaxArgs.
    // Arguments past the sixth are dropped.
    if (table) all.emplace_back(*table);
    for (std::size_t i = 0; i < args.size() && i < kMaxArgs; ++i) all.push_back(args[i]);
    fun.Call(all);
}

// Empties the index, so MyLoad finds no module until LoadLuaFile runs again.
void LuaMgr::Clear() { luaAb.clear(); }

void LuaMgr::Test() { Log::Debug("=======Test======"); }

}  // namespace FrameWork
