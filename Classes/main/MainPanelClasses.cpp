#include "MainPanelClasses.h"

#include "CreateName.h"
#include "GameCity.h"
#include "GameMainUi.h"
#include "RoleInfo.h"
#include "RoleLevelUp.h"
#include "taskControlTipView.h"

namespace mainscreen {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<GameCity>();
    makers.add<GameMainUi>();
    makers.add<RoleLevelUp>();
    makers.add<RoleInfo>();
    makers.add<CreateName>();
    makers.add<taskControlTipView>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace mainscreen
