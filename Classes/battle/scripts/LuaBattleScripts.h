#pragma once
// The battle's script functions in a Lua state: the battle's script file,
// required as the module "script.guide.lua" (as the tutorial's bridge
// requires it, so a state that has run it already does not run it again), and
// the global functions "init", "mapInitCallBack", "lua_beforeMove" and
// "lua_actEnd". A failed or missing function writes "lua call function [%s]
// error : %s", a result of the wrong kind "lua call function [%s] error :
// return need '%c'#%d", and the battle gets the default answer.
//
// The state and where those lines go belong to the form: the client's is the
// game's Lua engine (`EngineBattleScripts` in the battle library), the
// loopback gateway's a state of its own for each replay. Both run the same
// calls, so a replay answers the battle as the client's scripts did.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "BattleScripts.h"

struct lua_State;

class LuaBattleScripts : public BattleScripts {
  public:
    // The module the battle's script file is required as.
    static constexpr const char* kScriptModule = "script.guide.lua";

    void loadFiles() override;
    void init(uint32_t sceneId, uint32_t zero) override;
    int32_t mapInitCallBack(uint32_t mapId) override;
    void beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override;
    void actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override;

    // Requires the battle's script file; false (with a line in the log) when
    // it is missing, does not compile or fails while it runs.
    bool requireScriptFile();

  protected:
    // The state the calls run in, asked at every call.
    virtual lua_State* state() = 0;
    // Receives each failure line.
    virtual void log(const std::string& line) = 0;

  private:
    // Calls the global function with the numbers; on success the first of
    // `results` results is left on the stack. False (logged, stack restored)
    // when the function is missing or fails.
    bool callGlobal(lua_State* L, const char* name, std::initializer_list<double> args, int results);
};
