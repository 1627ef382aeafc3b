#include "ItemPanelClasses.h"

#include "ItemPanels.h"

namespace item {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<ItemBagPanel>();
    makers.add<EquipmentPanel>();
    makers.add<EquipPromote>();
    makers.add<EquipTips>();
    makers.add<EquipTipsCombine>();
    makers.add<TreasureStrengthenPanel>();
    makers.add<RecoverHunPoResolve>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace item
