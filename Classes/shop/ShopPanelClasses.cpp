/*
 * Registers the panel classes of the shop, recruit, VIP and payment screens with the maker
 * collection it is handed, one add per class and with no other effect.
 */
#include "ShopPanelClasses.h"

#include "ExchangeCell.h"
#include "GachaEnd.h"
#include "GachaList.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "GemPopups.h"
#include "HintEnterCode.h"
#include "HintEnterCodeOk.h"
#include "MirraVIPView.h"
#include "NewPvpShopCell.h"
#include "NewPvpShopPanel.h"
#include "OpenShopTip.h"
#include "PvpItemBuy.h"
#include "PvpRightPanel.h"
#include "PvpShopCell.h"
#include "PvpShopPanel.h"
#include "Recharge.h"
#include "RewardBenefitPanel.h"
#include "RewardBtn.h"
#include "RewardCode.h"
#include "RewardMainPanel.h"
#include "VipBagPanel.h"
#include "VipInfoCell.h"
#include "VipInfoMainPanel.h"
#include "VipLevelUpPanel.h"
#include "gachaHintCash.h"
#include "gachaHintFull.h"
#include "gachaHintYuxi.h"
#include "gachaSoulGet.h"

namespace shop {

// List rows and popups stand here beside full panels, because they too are created through the GUI
// manager: VipBagPanel makes its VipGiftCell rows with createPanelOnly and asks the registry for
// BuyVipBagTips by type name. Some headers declare more than one class, so a new class in an
// already included header still needs its own line here. The type argument must be complete, hence
// the full includes above rather than forward declarations.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<OpenShopTip>();
    makers.add<RewardBtn>();
    makers.add<VipLevelUpPanel>();
    makers.add<NewPvpShopPanel>();
    makers.add<NewPvpShopCell>();
    makers.add<PvpItemBuy>();
    makers.add<PvpShopPanel>();
    makers.add<PvpShopCell>();
    makers.add<RewardMainPanel>();
    makers.add<GachaPanel>();
    makers.add<GachaList>();
    makers.add<gachaHintCash>();
    makers.add<gachaHintFull>();
    makers.add<gachaHintYuxi>();
    makers.add<ExchangeTips>();
    makers.add<ExchangeCell>();
    makers.add<GachaQueRen>();
    makers.add<GachaEnd>();
    makers.add<gachaSoulGet>();
    makers.add<Recharge>();
    makers.add<RechargeCell>();
    makers.add<ChargeClose>();
    makers.add<BuyStrength>();
    makers.add<BuyVipBagTips>();
    makers.add<MirraVIPView>();
    makers.add<VipInfoMainPanel>();
    makers.add<PvpRightPanel>();
    makers.add<PvpRightCell>();
    makers.add<VipInfoCell>();
    makers.add<VipRightDescCell>();
    makers.add<RewardBenefitPanel>();
    makers.add<VipDailyRewardPanel>();
    makers.add<VipBagPanel>();
    makers.add<VipGiftCell>();
    makers.add<RewardCode>();
    makers.add<HintEnterCode>();
    makers.add<HintEnterCodeOk>();
}

}  // namespace shop
