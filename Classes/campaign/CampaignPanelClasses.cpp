/*
 * Registers the campaign's panel classes with the given PanelMakers, first from the list written
 * out here and then from PanelClasses.def.
 */
#include "CampaignPanelClasses.h"

#include "BattleTogether.h"
#include "ChoosePassRewards.h"
#include "ChoosePassTips.h"
#include "ChoosePasscell.h"
#include "ChoosePasscellInLayer.h"
#include "CopyFunEnum.h"
#include "CopyMainFun.h"
#include "ElitePassCell.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "EnterBattleTipsHero.h"
#include "FreqBuyTips.h"
#include "FreqTips.h"
#include "LoseBattleTip.h"
#include "MapPass.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "PVEList2.h"
#include "PveListCell.h"
#include "StarRewardLayer.h"
#include "StrengthTips.h"

namespace campaign {

// Each add names its class as a template argument, so a new panel needs both its header above and
// a line here or in the .def list.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<EnterBattleTips>();
    makers.add<NextMapLayer>();
    makers.add<NextMapReward>();
    makers.add<ElitePassLayer>();
    makers.add<ElitePassCell>();
    makers.add<ChoosePassTips>();
    makers.add<LoseBattleTip>();
    makers.add<MapPass>();
    makers.add<PVEList2>();
    makers.add<PveListCell>();
    makers.add<EnterBattleTipsHero>();
    makers.add<StrengthTips>();
    makers.add<FreqTips>();
    makers.add<FreqBuyTips>();
    makers.add<CopyFunEnum>();
    makers.add<ChoosePasscell>();
    makers.add<ChoosePasscellInLayer>();
    makers.add<BattleTogether>();
    makers.add<ChoosePassRewards>();
    makers.add<StarRewardLayer>();
    makers.add<CopyMainFun>();
// The .def file is included as a list: while this macro is defined, an entry ZOV_PANEL_CLASS(Foo)
// expands to makers.add<Foo>(). The #undef afterwards frees the name for another use of the list.
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace campaign
