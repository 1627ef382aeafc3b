/*
 * Fills the caller's PanelMakers with one maker for each panel class of the event screens. Its one
 * function keeps no state and works on the object passed by reference, which stays the caller's.
 * The classes go in as template arguments, so the list is fixed when the program is built, and
 * each class must be declared by a header included here. A new event panel therefore needs both
 * its header and its own line in the list.
 */
#include "EventPanelClasses.h"

#include "CastleHeadLayer.h"
#include "CastleRankList.h"
#include "CastleWarBattleLayer.h"
#include "CastleWarCarCreatedTips.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarEndLayer.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarEnterTipLayer.h"
#include "CastleWarFarm.h"
#include "CastleWarFarmLose.h"
#include "CastleWarFarmPlay.h"
#include "CastleWarMapLayer.h"
#include "CastleWarPayTips.h"
#include "CastleWarTown.h"
#include "CastleWarTownShop.h"
#include "CastleWarTownShopBuy.h"
#include "CastleWarWaitLayer.h"
#include "RedBattleEndLayer.h"
#include "RedBattleViewLayer.h"
#include "RedCliffBattleReady.h"
#include "RedCliffHeroCell.h"
#include "RedCliffMapLayer.h"
#include "RedCliffRank.h"
#include "RedCliffRankCell.h"
#include "RedCliffRankRewardCell.h"
#include "RedRefreshTipLayer.h"
#include "RobCityCell.h"
#include "RobFightEnd.h"
#include "RobHintLayer.h"
#include "RobInfoLayer.h"
#include "RobReportCell.h"
#include "RobReportLayer.h"
#include "RobTreasureCell.h"
#include "SameArmyWarnning.h"
namespace event {

// No class appears twice in the list. RedBattleCell is not in it: that node is built from a stage
// id through createRedBattleCell.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CastleHeadLayer>();
    makers.add<RobTreasureCell>();
    makers.add<CastleRankList>();
    // This class has no header of its own name among the includes, and neither do
    // CastleRankListCell, CastleWarFarmMain or CastleWarTownShopOrder, for example. Their
    // declarations come in through the other headers, so removing an include can break more lines
    // than the one with the matching name.
    makers.add<CastleRankListPlayerCell>();
    makers.add<CastleRankListCell>();
    makers.add<CastleWarBattleLayer>();
    makers.add<CastleWarCarCreatedTips>();
    makers.add<CastleWarDeadLayer>();
    makers.add<CastleWarEndLayer>();
    makers.add<CastleWarEnterLayer>();
    makers.add<CastleWarEnterTipLayer>();
    makers.add<CastleWarFarm>();
    makers.add<CastleWarFarmMain>();
    makers.add<CastleWarFarmPlayerCell>();
    makers.add<CastleWarFarmLose>();
    makers.add<CastleWarFarmPlay>();
    makers.add<CastleWarMapLayer>();
    makers.add<CastleWarTown>();
    makers.add<CastleWarPlayerCell>();
    makers.add<CastleWarTownShop>();
    makers.add<CastleWarTownShopCell>();
    makers.add<CastleWarTownShopBuy>();
    makers.add<CastleWarPayTips>();
    makers.add<CastleWarTownShopCreate>();
    makers.add<CastleWarTownShopOrder>();
    makers.add<CastleWarWaitLayer>();
    makers.add<RedBattleViewLayer>();
    makers.add<RedCliffBattleReady>();
    makers.add<RedCliffHeroCell>();
    makers.add<RedBattleEndLayer>();
    makers.add<RedCliffMapLayer>();
    makers.add<RedCliffRank>();
    makers.add<RedCliffRankCell>();
    makers.add<RedCliffRankRewardCell>();
    makers.add<RedRefreshTipLayer>();
    makers.add<RobInfoLayer>();
    makers.add<RobHintLayer>();
    makers.add<RobCityCell>();
    makers.add<RobFightEnd>();
    makers.add<RobReportLayer>();
    makers.add<RobReportCell>();
    makers.add<SameArmyWarnning>();
}

}  // namespace event
