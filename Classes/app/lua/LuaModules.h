#pragma once
// Opens the game's modules on the engine's Lua state at start-up, after the
// engine's own: the binding module (tolua_ZovJadri_open, whose standard Lua
// entry is luaopen_ZovJadri), then the protobuf module "pb".
struct lua_State;

// The generated module's entries.
int tolua_ZovJadri_open(lua_State* L);
int luaopen_ZovJadri(lua_State* L);

namespace app {
void openLuaModules(lua_State* L);
}  // namespace app
