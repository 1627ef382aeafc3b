#include "CampaignPanelClasses.h"

#include "EnterBattleTips.h"

namespace campaign {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<EnterBattleTips>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace campaign
