#include "EventPanelClasses.h"

#include "CastleWarMapLayer.h"
#include "RedCliffMapLayer.h"
#include "RedCliffRank.h"
#include "RobHintLayer.h"
#include "RobInfoLayer.h"
namespace event {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CastleWarMapLayer>();
    makers.add<RedCliffMapLayer>();
    makers.add<RedCliffRank>();
    makers.add<RobInfoLayer>();
    makers.add<RobHintLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace event
