#include "MainPanelClasses.h"

#include "GameCity.h"
#include "GameMainUi.h"
#include "RoleLevelUp.h"

namespace mainscreen {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<GameCity>();
    makers.add<GameMainUi>();
    makers.add<RoleLevelUp>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace mainscreen
