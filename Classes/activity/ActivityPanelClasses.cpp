#include "ActivityPanelClasses.h"

#include "GetItemPanel.h"

namespace activity {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<GetItemPanel>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace activity
