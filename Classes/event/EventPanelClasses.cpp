#include "EventPanelClasses.h"

#include "CastleWarMapLayer.h"
namespace event {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CastleWarMapLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace event
