#pragma once
// The battle's script functions in the game's script engine: "guide.lua"
// run by every battle, "init" and "mapInitCallBack" called as global
// functions. A failed or missing function writes
// "lua call function [%s] error : %s", a result of the wrong kind
// "lua call function [%s] error : return need '%c'#%d", and the battle
// gets the default answer.
#include <cstdint>

#include "BattleScripts.h"

class LuaBattleScripts : public BattleScripts {
  public:
    void loadFiles() override;
    void init(uint32_t sceneId, uint32_t zero) override;
    int32_t mapInitCallBack(uint32_t mapId) override;
    void beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override;
    void actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override;

    // The instance the client installs with BattleScripts::setCurrent.
    static LuaBattleScripts& shared();
};
