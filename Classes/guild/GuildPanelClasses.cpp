/*
 * Registers the guild's panel classes with the maker collection passed in, one add call per class,
 * and keeps nothing itself.
 */
#include "GuildPanelClasses.h"

#include "ArmyCreateOrJoin.h"
#include "ArmyCreateUi.h"
#include "ArmyHelperAssignmentcell.h"
#include "ArmyHelperChoose.h"
#include "ArmyHelperConfirm.h"
#include "ArmyHelperHint.h"
#include "ArmyHelperHire.h"
#include "ArmyHelperMainUI.h"
#include "ArmyJoinUi.h"
#include "ArmyJoinUiCell.h"
#include "ArmyMainUi.h"
#include "ArmyMercenarycell.h"
#include "ArmyNoticeUi.h"
#include "ArmyReward.h"
#include "ArmyRuleView.h"
#include "ArmyShopCellUI.h"
#include "ArmyShopUi.h"
#include "ArmyShopVerifyUI.h"
#include "GuildApplyCell.h"
#include "GuildApplyList.h"
#include "GuildApplySet.h"
#include "GuildMemberCell.h"
#include "GuildMemberList.h"
#include "GuildPanels.h"
#include "GuildSmallControl.h"
#include "GuildTips.h"
#include "LegionBattleCell.h"
#include "LegionBattleEndLayer.h"
#include "LegionBattleFailLayer.h"
#include "LegionBattleLayer.h"
#include "LegionBattleQuitLayer.h"
#include "LegionPublishCell.h"
#include "LegionRewardCell.h"
#include "LegionRewardItemCell.h"
#include "LegionRuleLayer.h"
#include "LegionTeasureEndLayer.h"
#include "LegionTeasureQuitLayer.h"
#include "LegionTreasurefailLayer.h"

namespace guild {

// Each add names a class as a template argument, so its header must be included above. A new guild
// panel needs both an include and a line here. Full screens, popups and single list rows are all
// entered alike.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<ArmyCreateOrJoin>();
    makers.add<ArmyCreateUi>();
    makers.add<ArmyJoinUi>();
    makers.add<ArmyJoinUiCell>();
    makers.add<ArmyNoticeUi>();
    makers.add<ArmyRuleView>();
    makers.add<LegionBattleLayer>();
    makers.add<LegionBattleCell>();
    makers.add<LegionBattleEndLayer>();
    makers.add<LegionBattleFailLayer>();
    makers.add<LegionBattleQuitLayer>();
    // This class, LegionPublishComfirmLayer, LegionRewardLayer and LegionTreasureFindLayer have no
    // include of their own above; their headers come in through GuildPanels.h.
    makers.add<LegionPublishLayer>();
    makers.add<LegionPublishCell>();
    makers.add<LegionPublishComfirmLayer>();
    makers.add<LegionRuleLayer>();
    makers.add<LegionRewardLayer>();
    makers.add<LegionRewardCell>();
    makers.add<LegionRewardItemCell>();
    makers.add<LegionTreasureFindLayer>();
    // The spelling follows the class names exactly, and it differs between neighbours: "Teasure"
    // here and in the next line, "Treasure" in the one after.
    makers.add<LegionTeasureQuitLayer>();
    makers.add<LegionTeasureEndLayer>();
    makers.add<LegionTreasurefailLayer>();
    makers.add<ArmyMainUi>();
    makers.add<ArmyShopUi>();
    makers.add<ArmyReward>();
    // The member page needs three of these together: the list itself, GuildMemberCell for its rows
    // and GuildSmallControl for the popup a tap opens.
    makers.add<GuildMemberList>();
    makers.add<GuildMemberCell>();
    makers.add<GuildSmallControl>();
    makers.add<GuildTips>();
    makers.add<GuildApplyList>();
    makers.add<GuildApplyCell>();
    makers.add<GuildApplySet>();
    makers.add<ArmyShopCellUI>();
    makers.add<ArmyShopVerifyUI>();
    makers.add<ArmyHelperMainUI>();
    makers.add<ArmyHelperHire>();
    makers.add<ArmyHelperChoose>();
    makers.add<ArmyMercenarycell>();
    makers.add<ArmyHelperAssignmentcell>();
    makers.add<ArmyHelperHint>();
    makers.add<ArmyHelperConfirm>();
}

}  // namespace guild
