/*
 * Registers the panel classes of the card area with the maker collection it is handed, one add
 * call for each type. The class itself is the template argument, so its declaration has to be in
 * sight, which is why this one function needs so long a list of headers. A new panel class of this
 * area needs a line in the function and, unless a header here already brings it in, an include.
 */
#include "CardPanelClasses.h"

#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardInfoGunDong.h"
#include "CardInfoLayer.h"
#include "CardInfoProperty.h"
#include "CardInfoSkill.h"
#include "CardInfoStarEffect.h"
#include "CardPanels.h"
#include "CardStarAdjust.h"
#include "CardStarAdjustSmall.h"
#include "CardStarBtn.h"
#include "CardStarCell.h"
#include "CardStarPage.h"
#include "CardStarPropAdd.h"
#include "CardStarPropAddCell.h"
#include "CardStarSamllCell.h"
#include "CardStarTips.h"
#include "CommonMaterialPanel.h"
#include "ConfirmSellPanel.h"
#include "HandBookBtn.h"
#include "HandBookCollectPanel.h"
#include "HandBookGrid.h"
#include "HandBookMainPanel.h"
#include "HandBookPage.h"
#include "HeroInfoCells.h"
#include "HeroInfoPanel.h"
#include "HeroRebornPanel.h"
#include "HeroSellPanel.h"
#include "JiBanTipForTre.h"
#include "JinjieHint.h"
#include "LieAssitCell.h"
#include "LieDeclareTips.h"
#include "LieHeroHeader.h"
#include "LieutenantGeneralsCell.h"
#include "LieutenantGeneralsInfo.h"
#include "LieutenantGeneralsInfoCell.h"
#include "MainHeroCell.h"
#include "MainHeroLayer.h"
#include "MonDeveAniPanel.h"
#include "MonDeveStartPanel.h"
#include "MonDeveWarnPanel.h"
#include "MonEvoAniPanel.h"
#include "MonEvoAniPlayPanel.h"
#include "MonEvoMaterialGetCell.h"
#include "MonEvoMaterialInfo.h"
#include "MonEvoMaterialSelectPanel.h"
#include "MonEvoStartPanel.h"
#include "MonEvoWarnPanel.h"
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

// The collection belongs to the caller and is only added to. No panel is asked for by this
// function itself; it passes types, not objects.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CardInfoLayer>();
    makers.add<CardInfoProperty>();
    makers.add<CardInfoSkill>();
    makers.add<CardInfoStarEffect>();
    makers.add<CardInfoGunDong>();
    makers.add<CardHeadCell>();
    makers.add<HeroInfoPanel>();
    // Declared through CardPanels.h, which also brings in MonsterBag, TeamEdit, ChangeHero,
    // OrgTeams, LieutenantGenerals and the main panels of MonDeve and MonEvo. Removing that
    // include would break these lines although no header of their own is listed above.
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
    makers.add<MonDeveStartPanel>();
    makers.add<MonDeveWarnPanel>();
    makers.add<MonDeveAniPanel>();
    makers.add<MonEvoStartPanel>();
    makers.add<MonEvoWarnPanel>();
    makers.add<MonEvoMaterialSelectPanel>();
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
    makers.add<LieAssitCell>();
    makers.add<LieutenantGeneralsCell>();
    makers.add<LieDeclareTips>();
    makers.add<LieutenantGeneralsInfo>();
    makers.add<LieutenantGeneralsInfoCell>();
    makers.add<LieHeroHeader>();
    makers.add<OrgTeams>();
    makers.add<XiaZhenConfirm>();
    makers.add<MainHeroLayer>();
    makers.add<MainHeroCell>();
    makers.add<MainHeroList>();
    // This panel and the two after it connect to the HandBookManager signals in onEnter, not when
    // they are made, so one that never enters the screen gets no redraw through those connections.
    makers.add<CardStarPage>();
    makers.add<HandBookCollectPanel>();
    makers.add<HandBookMainPanel>();
    makers.add<HandBookBtn>();
    makers.add<HandBookGrid>();
    makers.add<HandBookPage>();
    makers.add<CardStarTips>();
    makers.add<CardStarBtn>();
    makers.add<CardStarAdjust>();
    // CardStarCell fills the rows of CardStarAdjust and CardStarSamllCell those of
    // CardStarAdjustSmall. Both lists request their row panel by type through cardstar::cellPanel,
    // so a renamed class must change here and there together.
    makers.add<CardStarCell>();
    makers.add<CardStarSamllCell>();
    makers.add<CardStarAdjustSmall>();
    makers.add<CardStarPropAdd>();
    makers.add<NewCard>();
    makers.add<JiBanTipForTre>();
    makers.add<CardStarPropAddCell>();
    makers.add<HeroInfoEquipCell>();
    makers.add<HeroInfoTreasureCell>();
    makers.add<relationInfoLayer>();
    makers.add<JinjieHint>();
}

}  // namespace card
