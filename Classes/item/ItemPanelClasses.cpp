/*
 * Fills the caller's collection with one maker for each panel class of the item screens, so the
 * whole group is added by a single call. Nothing is kept here between calls. The long include list
 * serves that one function: each class is named as a template argument and has to be declared
 * first, some through their own header and some through ItemPanels.h.
 */
#include "ItemPanelClasses.h"

#include "ArtifactsCombineHint.h"
#include "EquipTips.h"
#include "EquipTipsCell.h"
#include "EquipTipsCellSmall.h"
#include "EquipTipsCombine.h"
#include "EquipTipsMix.h"
#include "EquipTipsSrc.h"
#include "ExtraMaterialGetPanel.h"
#include "ItemBtnsPanel.h"
#include "ItemChoosePanel.h"
#include "ItemInfoPanel.h"
#include "ItemPanels.h"
#include "MixAnimateNode.h"
#include "NewEquipCell.h"
#include "NewEquipGetPanel.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipdef.h"
#include "RebornTipPanel.h"
#include "RecoverComfirm.h"
#include "RecoverMain.h"
#include "SellChipTip.h"
#include "SellItemPanel.h"
#include "ShortageHints.h"
#include "SingleGetItem.h"
#include "SingleItemIcon.h"
#include "SingleItemPanel.h"
#include "TreasureDown.h"
#include "TreasureInfoPanel.h"
#include "TreasureListLayer.h"
#include "TreasureTongMing.h"
#include "UpgradeDirectly.h"
#include "UseItemPanel.h"
#include "YiJianBuQuanConfirm.h"

namespace item {

// Appends to the collection passed in and returns nothing. A new panel class needs both its
// declaration among the includes and a line here.
void addPanelMakers(ui::PanelMakers& makers) {
    // ItemBagPanel, like EquipmentPanel and EquipPromote, has no include of its own above: it
    // arrives through ItemPanels.h, so trimming that header can break this list.
    makers.add<ItemBagPanel>();
    makers.add<EquipmentPanel>();
    makers.add<EquipPromote>();
    makers.add<EquipTips>();
    makers.add<EquipTipsCombine>();
    makers.add<EquipTipsMix>();
    makers.add<EquipTipsCell>();
    makers.add<EquipTipsCellSmall>();
    makers.add<EquipTipsSrc>();
    // Works as a pair with EquipTipsCombine above, which it looks up by class when its effect
    // ends.
    makers.add<MixAnimateNode>();
    makers.add<ExtraMaterialGetPanel>();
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
    makers.add<NewEquipStrengthPanel>();
    makers.add<NewEquipGetPanel>();
    makers.add<NewEquipCell>();
    // Implemented beside NewEquipCell in the same source, but still a class of its own that needs
    // its own maker.
    makers.add<NewEquipHeroCell>();
    makers.add<NewEquipdef>();
    makers.add<NewEquipListCell>();
    makers.add<NewEquipInfoPanel>();
    makers.add<NewEquipRefineCell>();
    makers.add<SingleItemIcon>();
    makers.add<SingleGetItem>();
    makers.add<SingleItemPanel>();
    makers.add<ItemBtnsPanel>();
    makers.add<HintGold>();
    makers.add<HintJiangZhang>();
    makers.add<HintWuHun>();
    makers.add<HintZhiYan>();
    makers.add<UseItemPanel>();
    makers.add<UpgradeDirectly>();
    makers.add<YiJianBuQuanConfirm>();
    makers.add<SellItemPanel>();
    makers.add<SellChipTip>();
    makers.add<EquipPromoteCell>();
    makers.add<TreasureDown>();
    makers.add<TreasureTongMing>();
    makers.add<TreasureListLayer>();
    makers.add<ArtifactsCombineHint>();
    makers.add<RecoverComfirm>();
    makers.add<RecoverMain>();
    makers.add<RecoverDes>();
    makers.add<RebornTipPanel>();
}

}  // namespace item
