#include "CardPanelClasses.h"

#include "CardExchangeLayer.h"
#include "CardInfoLayer.h"
#include "HeroInfoPanel.h"
#include "HeroRebornPanel.h"
#include "HeroSellPanel.h"

namespace card {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CardInfoLayer>();
    makers.add<HeroInfoPanel>();
    makers.add<HeroInfoLevelUp>();
    makers.add<HeroSellPanel>();
    makers.add<HeroRebornPanel>();
    makers.add<CardExchangeLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace card
