#include "ShellBattleServices.h"

#include "BattleControl.h"
#include "GuildPanels.h"

namespace app {

void ShellBattleServices::showLegionBattleLayer() {
    LegionBattleLayer::showLegionBattleLayer();
}

void installBattleServices() {
    static ShellBattleServices services;
    BattleControl::setServices(&services);
}

}  // namespace app
