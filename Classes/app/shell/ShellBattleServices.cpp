#include "ShellBattleServices.h"

#include "Audiomanager.h"
#include "BattleControl.h"
#include "GuildPanels.h"

namespace app {

void ShellBattleServices::showLegionBattleLayer() {
    LegionBattleLayer::showLegionBattleLayer();
}

int ShellBattleServices::getDeathVoiceId(int baseUnitId) {
    return Audiomanager::instance()->getDeathVoiceId(baseUnitId);
}

void installBattleServices() {
    static ShellBattleServices services;
    BattleControl::setServices(&services);
}

}  // namespace app
