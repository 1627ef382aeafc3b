// The player-property handler's row of the Dav Ozedi ranking.
#include "PropertyCmdHandler.h"
#include "RedBattleData.h"

bool PropertyCmdHandler::on_stRetChibiRankInfo(const Cmd::stRetChibiRankInfo* cmd, uint32_t length) {
    // The ranking page follows the store's signal.
    getRedBattleData()->initChibiRank(cmd, length);
    return true;
}
