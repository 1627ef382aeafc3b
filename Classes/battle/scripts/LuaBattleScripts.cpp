/*
 * Runs the battle's hooks as global functions in a Lua state that the subclass supplies. Each hook
 * notes the stack height, calls through callGlobal and restores the height, so repeated calls
 * leave nothing on the stack. A failure is logged and goes no further: the void hooks then simply
 * return, and mapInitCallBack answers 1. The script module has to be loaded in the same state
 * before the hooks can find functions it defines.
 */
#include "LuaBattleScripts.h"

#include "NumberCast.h"

extern "C" {
#include <lua.h>
}

namespace {

// Reads the message from the stack top, so it must run before lua_settop drops it. A script can
// raise a value that is no string, such as a table; lua_tostring then gives null, which
// std::string must not be built from.
std::string errorText(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    return message != nullptr ? message : "";
}

}  // namespace

bool LuaBattleScripts::callGlobal(lua_State* L, const char* name, std::initializer_list<double> args,
                                  int results) {
    const int base = lua_gettop(L);
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        log(std::string("lua call function [") + name + "] error : not a function");
        lua_settop(L, base);
        return false;
    }
    for (double arg : args) {
        lua_pushnumber(L, arg);
    }
    // lua_pcall removes the function and its arguments and pushes exactly `results` values,
    // filling up with nil, so a caller asking for one result can read index -1 even if the script
    // returned nothing.
    if (lua_pcall(L, static_cast<int>(args.size()), results, 0) != 0) {
        log(std::string("lua call function [") + name + "] error : " + errorText(L));
        lua_settop(L, base);
        return false;
    }
    return true;
}

bool LuaBattleScripts::requireScriptFile() {
    lua_State* L = state();
    const int base = lua_gettop(L);
    lua_getglobal(L, "require");
    if (!lua_isfunction(L, -1)) {
        log(std::string("lua require [") + kScriptModule + "] error : no require");
        lua_settop(L, base);
        return false;
    }
    lua_pushstring(L, kScriptModule);
    const bool ran = lua_pcall(L, 1, 0, 0) == 0;
    if (!ran) {
        log(std::string("lua require [") + kScriptModule + "] error : " + errorText(L));
    }
    lua_settop(L, base);
    return ran;
}

void LuaBattleScripts::loadFiles() {
    requireScriptFile();
}

void LuaBattleScripts::init(uint32_t sceneId, uint32_t zero) {
    lua_State* L = state();
    const int base = lua_gettop(L);
    callGlobal(L, "init", {static_cast<double>(sceneId), static_cast<double>(zero)}, 0);
    lua_settop(L, base);
}

int32_t LuaBattleScripts::mapInitCallBack(uint32_t mapId) {
    lua_State* L = state();
    const int base = lua_gettop(L);
    int32_t result = 1;
    if (callGlobal(L, "mapInitCallBack", {static_cast<double>(mapId)}, 1)) {
        // A number without an integer (NaN, the infinities, beyond 2^63) is
        // no answer, as a text is not: the battle keeps its default.
        int32_t answer = 0;
        // lua_isnumber also accepts a string that converts, so "3" counts as 3, while nil does
        // not.
        if (lua_isnumber(L, -1) && Zov::integerFromScriptNumber(lua_tonumber(L, -1), &answer)) {
            result = answer;
        } else {
            log("lua call function [mapInitCallBack] error : return need 'd'#1");
        }
    }
    lua_settop(L, base);
    return result;
}

void LuaBattleScripts::beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) {
    lua_State* L = state();
    const int base = lua_gettop(L);
    callGlobal(L, "lua_beforeMove",
               {static_cast<double>(unitId), static_cast<double>(bossScript), static_cast<double>(sceneId)},
               0);
    lua_settop(L, base);
}

void LuaBattleScripts::actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) {
    lua_State* L = state();
    const int base = lua_gettop(L);
    callGlobal(L, "lua_actEnd",
               {static_cast<double>(unitId), static_cast<double>(bossScript), static_cast<double>(sceneId)},
               0);
    lua_settop(L, base);
}
