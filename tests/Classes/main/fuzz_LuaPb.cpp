// pb.decode of outside bytes, then pb.encode of what it answered: the first
// byte picks the type, the rest are the message's bytes.
#include <cstddef>
#include <cstdint>
#include <lua.hpp>

#include "LuaPb.h"

namespace {
const char* const kTypes[] = {
    "massive.ClientEventLog",     "massive.RemoveMission", "csvrBattle.CSvrUserInfo",
    "activityconf.activity_main", "csvrBattle.EnemyInfo",  "msg.RefreshPvpMapData",
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_pb);
    lua_call(L, 0, 0);
    const char* type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    lua_pushstring(L, type);
    lua_setglobal(L, "typeName");
    lua_pushlstring(L, reinterpret_cast<const char*>(data + 1), size - 1);
    lua_setglobal(L, "input");
    const char* code =
        "local t = pb.decode(typeName, input)\n"
        "if t then assert(pb.encode(typeName, t)) end";
    if (luaL_dostring(L, code) != 0) {
        __builtin_trap();  // a decoded table always encodes again
    }
    lua_close(L);
    return 0;
}
