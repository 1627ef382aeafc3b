#include "CampaignPanelClasses.h"

#include "ChoosePassTips.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "LoseBattleTip.h"
#include "MapPass.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "PVEList2.h"

namespace campaign {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<EnterBattleTips>();
    makers.add<NextMapLayer>();
    makers.add<NextMapReward>();
    makers.add<ElitePassLayer>();
    makers.add<ChoosePassTips>();
    makers.add<LoseBattleTip>();
    makers.add<MapPass>();
    makers.add<PVEList2>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace campaign
