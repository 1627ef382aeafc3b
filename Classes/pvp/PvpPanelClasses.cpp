#include "PvpPanelClasses.h"

#include "PvpMatchListBattle.h"
#include "PvpResultPanels.h"
#include "SoloBattleEnd.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloRankLayer.h"
#include "TalkerInfo.h"
#include "UnitFightFinishLayer.h"
#include "ViewMain.h"

namespace pvp {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<SoloBattleLayer>();
    makers.add<SoloBattleEnter>();
    makers.add<SoloBattleEnd>();
    makers.add<ViewMain>();
    makers.add<PvpMatchListBattle>();
    makers.add<SoloRankLayer>();
    makers.add<TalkerInfo>();
    makers.add<PvpWin>();
    makers.add<PvpLose>();
    makers.add<PvpHighRank>();
    makers.add<PvpHighGroup>();
    makers.add<UnitFightFinishLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace pvp
