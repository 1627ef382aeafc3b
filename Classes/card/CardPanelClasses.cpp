#include "CardPanelClasses.h"

#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardInfoLayer.h"
#include "CardInfoPages.h"
#include "CardPanels.h"
#include "CardStarPropAddCell.h"
#include "CommonMaterialPanel.h"
#include "ConfirmSellPanel.h"
#include "HeroInfoCells.h"
#include "HeroInfoPanel.h"
#include "HeroRebornPanel.h"
#include "HeroSellPanel.h"
#include "JiBanTipForTre.h"
#include "JinjieHint.h"
#include "MainHeroCell.h"
#include "MainHeroLayer.h"
#include "MonEvoAniPanel.h"
#include "MonEvoAniPlayPanel.h"
#include "MonEvoMaterialGetCell.h"
#include "MonEvoMaterialInfo.h"
#include "MonsterCardInfoPanel.h"
#include "MonsterCell.h"
#include "MonsterGrid.h"
#include "MonsterUpgrade.h"
#include "NewCard.h"
#include "NewEvoMaterialPanel.h"
#include "OneKeySellPanel.h"
#include "PurchaseBag.h"
#include "SortRule.h"
#include "SpecialMaterialPanel.h"
#include "XiaZhenConfirm.h"
#include "relationInfoLayer.h"

namespace card {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CardInfoLayer>();
    makers.add<CardInfoProperty>();
    makers.add<CardInfoSkill>();
    makers.add<CardInfoStarEffect>();
    makers.add<CardInfoGunDong>();
    makers.add<CardHeadCell>();
    makers.add<HeroInfoPanel>();
    makers.add<MonEvoMaterialGetPanel>();
    makers.add<HeroInfoLevelUp>();
    makers.add<MonsterUpgrade>();
    makers.add<MonsterCardInfoPanel>();
    makers.add<HeroSellPanel>();
    makers.add<HeroRebornPanel>();
    makers.add<CardExchangeLayer>();
    makers.add<MonsterBag>();
    makers.add<MonsterCell>();
    makers.add<MonsterGrid>();
    makers.add<SortRule>();
    makers.add<PurchaseBag>();
    makers.add<ConfirmSellPanel>();
    makers.add<OneKeySellPanel>();
    makers.add<TeamEdit>();
    makers.add<MonDeveMainPanel>();
    makers.add<MonEvoMainPanel>();
    makers.add<MonEvoSmallAni>();
    makers.add<MonEvoAniPlayPanel>();
    makers.add<MonEvoAniPanel>();
    makers.add<CommonMaterialPanel>();
    makers.add<SpecialMaterialPanel>();
    makers.add<NewEvoMaterialPanel>();
    makers.add<MonEvoMaterialInfo>();
    makers.add<MonEvoMaterialGetCell>();
    makers.add<CardHandbookLayer>();
    makers.add<ChangeHero>();
    makers.add<LieutenantGenerals>();
    makers.add<OrgTeams>();
    makers.add<XiaZhenConfirm>();
    makers.add<MainHeroLayer>();
    makers.add<MainHeroCell>();
    makers.add<MainHeroList>();
    makers.add<CardStarPage>();
    makers.add<HandBookCollectPanel>();
    makers.add<HandBookMainPanel>();
    makers.add<NewCard>();
    makers.add<JiBanTipForTre>();
    makers.add<CardStarPropAddCell>();
    makers.add<HeroInfoEquipCell>();
    makers.add<HeroInfoTreasureCell>();
    makers.add<relationInfoLayer>();
    makers.add<JinjieHint>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace card
