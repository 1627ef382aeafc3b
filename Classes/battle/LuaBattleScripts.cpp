/*
 * Runs the battle's hooks as global functions of the game's Lua state. Each hook notes the stack
 * height, calls through callGlobal and sets the stack back to that height, so the shared state
 * stays balanced whether or not the call worked. Only mapInitCallBack reads a result; the other
 * hooks drop callGlobal's answer, so a script error ends in the log and the battle goes on. The
 * initialiser of g_installed makes the one shared instance the current BattleScripts.
 */
#include "LuaBattleScripts.h"

extern "C" {
#include <lua.h>
}

#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"

namespace {

// Calls the global function name with the numbers; on success the first of
// `results` results is left on the stack. false (logged, stack restored)
// when the function is missing or fails.
bool callGlobal(lua_State* L, const char* name, std::initializer_list<double> args, int results) {
    const int base = lua_gettop(L);
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        engine::EngineLog::log("lua call function [%s] error : %s", name, "not a function");
        lua_settop(L, base);
        return false;
    }
    for (double arg : args) {
        lua_pushnumber(L, arg);
    }
    // lua_pcall removes the function and its arguments. On success it leaves exactly `results`
    // values, padded with nil; on failure it leaves one error message, which the settop below
    // drops.
    if (lua_pcall(L, static_cast<int>(args.size()), results, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        engine::EngineLog::log("lua call function [%s] error : %s", name, message != nullptr ? message : "");
        lua_settop(L, base);
        return false;
    }
    return true;
}

}  // namespace

LuaBattleScripts& LuaBattleScripts::shared() {
    // Built on first use, so g_installed can take its address during static initialisation.
    static LuaBattleScripts scripts;
    return scripts;
}

void LuaBattleScripts::loadFiles() {
    engine::LuaEngine::getInstance()->executeScriptFile("guide.lua");
}

void LuaBattleScripts::init(uint32_t sceneId, uint32_t zero) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    const int base = lua_gettop(L);
    callGlobal(L, "init", {static_cast<double>(sceneId), static_cast<double>(zero)}, 0);
    lua_settop(L, base);
}

int32_t LuaBattleScripts::mapInitCallBack(uint32_t mapId) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    const int base = lua_gettop(L);
    // 1 is the answer for a missing function, a failed call and a result that is no number.
    int32_t result = 1;
    if (callGlobal(L, "mapInitCallBack", {static_cast<double>(mapId)}, 1)) {
        // lua_isnumber also accepts a string that converts, so 3 and "3" both give 3, while nil is
        // logged and gives 1.
        if (lua_isnumber(L, -1)) {
            result = static_cast<int32_t>(lua_tointeger(L, -1));
        } else {
            engine::EngineLog::log("lua call function [%s] error : return need '%c'#%d", "mapInitCallBack",
                                   'd', 1);
        }
    }
    lua_settop(L, base);
    return result;
}

void LuaBattleScripts::beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    const int base = lua_gettop(L);
    callGlobal(L, "lua_beforeMove",
               {static_cast<double>(unitId), static_cast<double>(bossScript), static_cast<double>(sceneId)},
               0);
    lua_settop(L, base);
}

void LuaBattleScripts::actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    const int base = lua_gettop(L);
    callGlobal(L, "lua_actEnd",
               {static_cast<double>(unitId), static_cast<double>(bossScript), static_cast<double>(sceneId)},
               0);
    lua_settop(L, base);
}

namespace {

// Every battle of the client runs the game's scripts.
const bool g_installed = [] {
    BattleScripts::setCurrent(&LuaBattleScripts::shared());
    return true;
}();

}  // namespace
