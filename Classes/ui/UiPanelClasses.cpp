#include "UiPanelClasses.h"

#include "CCBIPanel.h"
#include "HeaderItemSmall.h"
#include "HeroHeader.h"
#include "LoadingLayer.h"
#include "LockedTips.h"
#include "NoticeTips.h"
#include "ScaleProgressBar.h"

namespace ui {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CCBIPanel>();
    makers.add<LockedTips>();
    makers.add<LoadingLayer>();
    makers.add<ScaleProgressBar>();
    makers.add<HeroHeader>();
    makers.add<HeaderItemSmall>();
    makers.add<NoticeTips>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace ui
