/*
 * Hands each panel class included here to the given collection of makers, one add call per class.
 */
#include "UiPanelClasses.h"

#include "CCBIPanel.h"
#include "DialogBox.h"
#include "HeaderItemSmall.h"
#include "HeroHeader.h"
#include "LoadingLayer.h"
#include "LockedTips.h"
#include "NoMoneyBuyStr.h"
#include "NoRewardView.h"
#include "NoTimeBuyStr.h"
#include "NoticeTips.h"
#include "ScaleProgressBar.h"

namespace ui {

// A new panel class needs both its include above and a line here; the collection belongs to the
// caller.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<CCBIPanel>();
    makers.add<LockedTips>();
    makers.add<LoadingLayer>();
    makers.add<ScaleProgressBar>();
    makers.add<HeroHeader>();
    makers.add<HeaderItemSmall>();
    makers.add<DialogBox>();
    makers.add<NoTimeBuyStr>();
    makers.add<NoMoneyBuyStr>();
    makers.add<NoticeTips>();
    makers.add<NoRewardView>();
}

}  // namespace ui
