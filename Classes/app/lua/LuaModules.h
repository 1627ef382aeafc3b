#pragma once
// Opens the game's modules on the engine's Lua state at start-up, after the
// engine's own extensions (opened when the engine's Lua engine is made): the
// binding module (tolua_ZovJadri_open, whose standard Lua entry is
// luaopen_ZovJadri), the layout reader's bindings, then the protobuf module
// "pb".
struct lua_State;

// The generated module's entries.
int tolua_ZovJadri_open(lua_State* L);
int luaopen_ZovJadri(lua_State* L);

namespace app {
void openLuaModules(lua_State* L);
}  // namespace app
