#pragma once
// The city-robbing replies: the cities, the protection time, the rob power,
// the fragments, a combined treasure, the reports, the chosen target, the
// battle check, the rob result and the high scouts left. The last handler of
// the registry: start-up adds it through MainCmdHandlerRegisterMgr::reg. It
// writes the rob state, the treasure store and the battle's action queue,
// and reaches the rob panels, the challenge screen, the main frame and the
// top layer only when they are open. Every record is read within its length.
#include <cstdint>
#include <memory>
#include <vector>

#include "RobCmds.h"
#include "SubCmdHandler.h"

class stRobReward;

class RobUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    // The battle action of a rob result: every field copied, all the
    // pursuit items kept (the result panel shows the first five).
    static std::unique_ptr<stRobReward> makeRobReward(const Cmd::stRobResult& result,
                                                      std::vector<uint32_t> againItems);

    bool on_stRetRobCityInfo(const Cmd::stRetRobCityInfo* cmd, uint32_t length);
    bool on_stRobCityTime(const Cmd::stRobCityTime* cmd, uint32_t length);
    bool on_stRobCityBattleData(const Cmd::stRobCityBattleData* cmd, uint32_t length);
    bool on_stComposeTreasureData(const Cmd::stComposeTreasureData* cmd, uint32_t length);
    bool on_stComposeTreasure(const Cmd::stComposeTreasure* cmd, uint32_t length);
    bool on_stRetRobLog(const Cmd::stRetRobLog* cmd, uint32_t length);
    bool on_stRetRobCityPlayer(const Cmd::stRetRobCityPlayer* cmd, uint32_t length);
    bool on_stCheckRobCityBattle(const Cmd::stCheckRobCityBattle* cmd, uint32_t length);
    bool on_stRobResult(const Cmd::stRobResult* cmd, uint32_t length);
    bool on_stRefreshCounterData(const Cmd::stRefreshCounterData* cmd, uint32_t length);
};
