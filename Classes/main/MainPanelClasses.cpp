/*
 * Fills the caller's registry with the fourteen panel types of the main screen, the player's
 * panels first and the GM and test tools last. Each type is passed only as a template argument, so
 * a new panel class needs its include and one line here.
 */
#include "MainPanelClasses.h"

#include "CityGuanDi.h"
#include "CityGuanDiTxT.h"
#include "CitySmallControl.h"
#include "CreateName.h"
#include "CreateNameGM.h"
#include "GameCity.h"
#include "GameMainUi.h"
#include "GameSetting.h"
#include "MemTest.h"
#include "NewGMCell.h"
#include "NewGMPanel.h"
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
    makers.add<GameSetting>();
    makers.add<CityGuanDi>();
    makers.add<CityGuanDiTxT>();
    makers.add<CitySmallControl>();
    // The GM and test tools.
    makers.add<MemTest>();
    makers.add<CreateNameGM>();
    makers.add<NewGMPanel>();
    makers.add<NewGMCell>();
}

}  // namespace mainscreen
