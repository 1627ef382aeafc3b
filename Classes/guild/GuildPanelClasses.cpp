#include "GuildPanelClasses.h"

#include "GuildPanels.h"

namespace guild {

void addPanelMakers(ui::PanelMakers& makers) {
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
    makers.add<ArmyJoinUi>();
    makers.add<ArmyCreateUi>();
    makers.add<LegionBattleLayer>();
    makers.add<LegionPublishLayer>();
    makers.add<LegionRewardLayer>();
    makers.add<LegionTreasureFindLayer>();
}

}  // namespace guild
