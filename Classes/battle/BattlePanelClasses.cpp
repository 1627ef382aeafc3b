#include "BattlePanelClasses.h"

#include "BattleEndLayer.h"

namespace battle {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<BattleEndLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace battle
