#pragma once
// The client's battle scripts: the battle's script functions
// (`LuaBattleScripts`) in the game's Lua engine, their failure lines in the
// engine's log. Installed for every battle when the library loads.
#include <string>

#include "LuaBattleScripts.h"

class EngineBattleScripts : public LuaBattleScripts {
  public:
    // The instance installed with BattleScripts::setCurrent.
    static EngineBattleScripts& shared();

  protected:
    lua_State* state() override;
    void log(const std::string& line) override;
};
