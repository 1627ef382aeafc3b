#include "EngineBattleScripts.h"

#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"

EngineBattleScripts& EngineBattleScripts::shared() {
    static EngineBattleScripts scripts;
    return scripts;
}

lua_State* EngineBattleScripts::state() {
    // Asked at every call: the engine's state is remade with the engine.
    return engine::LuaEngine::getInstance()->getLuaState();
}

void EngineBattleScripts::log(const std::string& line) {
    engine::EngineLog::log("%s", line.c_str());
}

namespace {

// Every battle of the client runs the game's scripts.
const bool g_installed = [] {
    BattleScripts::setCurrent(&EngineBattleScripts::shared());
    return true;
}();

}  // namespace
