#include "CardPanelClasses.h"

#include "CardInfoLayer.h"
#include "HeroInfoPanel.h"
#include "HeroSellPanel.h"

namespace card {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CardInfoLayer>();
    makers.add<HeroInfoPanel>();
    makers.add<HeroInfoLevelUp>();
    makers.add<HeroSellPanel>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace card
