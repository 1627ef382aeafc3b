// The player-property handler's rows of battle map data, battle results and the
// game modes' flags: the battle maps, the skill battle's verdict, the rankings,
// the campaign red point, the six "new" flags and the guide steps.
#include "GDController.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "SoloRankData.h"
#include "gamedata.h"

namespace {
// The game modes' "new" flags, by kind; the main frame's badges redraw on
// gamedata's signal.
void setModeFlag(int kind, uint32_t value) {
    gamedata::instance()->updateFunEffectState(kind, value);
}
}  // namespace

void PropertyCmdHandler::on_GuideInfo(const msg::GuideInfo& received) {
    GDController* guide = GDController::instance();
    for (const msg::t_GuideUnit& unit : received.data()) {
        guide->SetGuideStep(unit.guidetype(), unit.guidestep(), true);
    }
}

void PropertyCmdHandler::on_ResExpeditionPoint(const newmassive::ResExpeditionPoint& received) {
    gamedata::instance()->updateZhengZhanRedPoint(received);
}

void PropertyCmdHandler::on_RunningManNew(const newmassive::RunningManNew& received) {
    setModeFlag(1, received.running());
}

void PropertyCmdHandler::on_ThousandMilesNew(const newmassive::ThousandMilesNew& received) {
    setModeFlag(2, received.thousand());
}

void PropertyCmdHandler::on_CompetitionNew(const newmassive::CompetitionNew& received) {
    setModeFlag(3, received.competition());
}

void PropertyCmdHandler::on_UnderCoverNew(const newmassive::UnderCoverNew& received) {
    setModeFlag(4, received.under());
}

void PropertyCmdHandler::on_RedCliffNew(const newmassive::RedCliffNew& received) {
    setModeFlag(5, received.red_cliff());
}

void PropertyCmdHandler::on_RetQianliRankList(const newmassive::RetQianliRankList& received) {
    getSoloRankData()->initDefaultData(&received);
}

void PropertyCmdHandler::on_ServerBattleNew(const newmassive::ServerBattleNew& received) {
    setModeFlag(6, received.server_battle());
}
