#include "ItemPanelClasses.h"

#include "ItemChoosePanel.h"
#include "ItemInfoPanel.h"
#include "ItemPanels.h"
#include "TreasureInfoPanel.h"

namespace item {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<ItemBagPanel>();
    makers.add<EquipmentPanel>();
    makers.add<EquipPromote>();
    makers.add<EquipTips>();
    makers.add<EquipTipsCombine>();
    makers.add<TreasureStrengthenPanel>();
    makers.add<RecoverHunPoResolve>();
    makers.add<ArtifactsCombine>();
    makers.add<RebornGetPanel>();
    makers.add<ItemChoosePanel>();
    makers.add<TreasureInfoPanel>();
    makers.add<ItemInfoPanel>();
    makers.add<RecoverEquipResolve>();
    makers.add<RecoverMayGet>();
    makers.add<NewEquipMainPanel>();
    makers.add<NewEquipList>();
    makers.add<EquipPromotePart>();
    makers.add<NewEquipRefinePanel>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace item
