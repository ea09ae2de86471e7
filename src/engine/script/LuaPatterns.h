#pragma once
// string.find, match, gmatch and gsub with the work of their matcher counted. The stock matcher
// runs in C, where the instruction budget's hook never fires, so a pattern such as
// ('a'):rep(400):find('.-.-.-.-b') would run for hours. These follow the reference manual's
// pattern rules and results exactly; every step of the matcher is charged to the budget of the
// host's call in progress (ChargeScriptWork), and a spent budget stops the script with the same
// error as an endless loop.
struct lua_State;

namespace engine {

// Replaces the four functions in the state's string table (so also in strings' methods).
void OpenBoundedPatterns(lua_State* L);

// Charges units of work done in C to the running host call's budget; raises the budget's Lua
// error once it is spent. Nothing happens outside a host call or without a budget. Defined by
// LuaState.
void ChargeScriptWork(lua_State* L, long long units);

}  // namespace engine
