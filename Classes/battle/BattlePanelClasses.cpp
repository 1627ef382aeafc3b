#include "BattlePanelClasses.h"

namespace battle {

void addPanelMakers(ui::PanelMakers& makers) {
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace battle
