#include "UiPanelClasses.h"

#include "CCBIPanel.h"
#include "LoadingLayer.h"
#include "LockedTips.h"

namespace ui {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CCBIPanel>();
    makers.add<LockedTips>();
    makers.add<LoadingLayer>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace ui
