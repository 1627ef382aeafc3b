/*
 * Registers the panel classes of the PvP and ranking screens with a table of makers that the
 * caller passes in. It keeps no state of its own.
 */
#include "PvpPanelClasses.h"

#include "BattleBetweenServerRank.h"
#include "BattleHistoryRankICell.h"
#include "BattleRankBigCell.h"
#include "BattleRankInfo.h"
#include "BattleRankRewardCell.h"
#include "BattleRankSmallCell.h"
#include "PvpHighGroup.h"
#include "PvpHighRank.h"
#include "PvpHintLayer.h"
#include "PvpLose.h"
#include "PvpMain.h"
#include "PvpMatchList.h"
#include "PvpMatchListBattle.h"
#include "PvpMatchListCell.h"
#include "PvpRandLayer.h"
#include "PvpRankCell.h"
#include "PvpRankInfo.h"
#include "PvpRewardList.h"
#include "PvpRewardListCell.h"
#include "PvpWin.h"
#include "SoloBattleCell.h"
#include "SoloBattleEnd.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloFightBuyLayer.h"
#include "SoloRankCell.h"
#include "SoloRankLayer.h"
#include "SoloReliveLayer.h"
#include "SoloStarRewardLayer.h"
#include "TalkerInfo.h"
#include "UnitFightBattleEnd.h"
#include "UnitFightEnterCell.h"
#include "UnitFightEnterLayer.h"
#include "UnitFightFinishLayer.h"
#include "UnitFightHintLayer.h"
#include "UnitFightMainCell.h"
#include "UnitFightMainLayer.h"
#include "UnitFightRuleLayer.h"
#include "ViewCardStarPropAdd.h"
#include "ViewHero.h"
#include "ViewHeroCell.h"
#include "ViewHeroInfo.h"
#include "ViewMain.h"
#include "ViewMainCell.h"

namespace pvp {

// Each class is given only as a template argument, with no name string or layout here. A new panel
// of this group needs its header included above and one line in this list; each class is listed
// once. The table belongs to the caller and is only added to, never cleared.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<SoloBattleLayer>();
    makers.add<SoloBattleEnter>();
    makers.add<SoloBattleEnd>();
    makers.add<ViewMain>();
    makers.add<ViewHero>();
    makers.add<ViewMainCell>();
    makers.add<ViewHeroCell>();
    makers.add<ViewHeroInfo>();
    makers.add<ViewCardStarPropAdd>();
    makers.add<PvpMatchListBattle>();
    makers.add<SoloRankLayer>();
    makers.add<SoloRankCell>();
    makers.add<SoloBattleCell>();
    makers.add<SoloFightBuyLayer>();
    makers.add<SoloReliveLayer>();
    makers.add<SoloStarRewardLayer>();
    makers.add<TalkerInfo>();
    makers.add<PvpHintLayer>();
    makers.add<PvpWin>();
    makers.add<PvpLose>();
    makers.add<PvpHighRank>();
    makers.add<PvpHighGroup>();
    makers.add<UnitFightFinishLayer>();
    makers.add<PvpMain>();
    makers.add<PvpMatchList>();
    makers.add<PvpMatchListCell>();
    // Shares its header with the opponent row above, so there is no include under this class's own
    // name.
    makers.add<PvpMatchListCellReport>();
    // This is the rank board, despite the spelling: its layout is "PvpRank" and its binding is
    // called "pvpranklayer". Its rows are PvpRankCell, registered next, and the popup they open is
    // PvpRankInfo, so the three belong together.
    makers.add<PvpRandLayer>();
    makers.add<PvpRankCell>();
    makers.add<PvpRankInfo>();
    makers.add<PvpRewardList>();
    makers.add<PvpRewardListCell>();
    makers.add<UnitFightMainLayer>();
    makers.add<UnitFightMainCell>();
    makers.add<UnitFightEnterLayer>();
    makers.add<UnitFightEnterCell>();
    makers.add<UnitFightHintLayer>();
    makers.add<UnitFightRuleLayer>();
    makers.add<BattleBetweenServerRank>();
    makers.add<BattleRankInfo>();
    makers.add<BattleRankBigCell>();
    makers.add<BattleRankSmallCell>();
    makers.add<BattleHistoryRankICell>();
    makers.add<BattleRankRewardCell>();
    // The victory-side and defeat-side names differ only in one word here; each is a separate
    // class and needs its own line.
    makers.add<UnitFightBattleEndLayer>();
    makers.add<UnitFightBattleLoseLayer>();
}

}  // namespace pvp
