/*
 * Registers three panel classes by name, then one more for each ZOV_PANEL_CLASS entry that
 * PanelClasses.def expands to.
 */
#include "AppPanelClasses.h"

#include "EnterGameLayer.h"
#include "LogoSceneLayer.h"
#include "QuitGameLayer.h"

namespace app {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<EnterGameLayer>();
    makers.add<QuitGameLayer>();
    makers.add<LogoSceneLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace app
