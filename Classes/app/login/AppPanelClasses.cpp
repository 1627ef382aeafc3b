/*
 * Registers the shell's panels: one call of addPanelMakers adds a maker for each class listed,
 * chosen by template argument, so a further panel needs its header included here and an add line
 * of its own.
 */
#include "AppPanelClasses.h"

#include "AccountDiff.h"
#include "CreateRoleLayer.h"
#include "EnterGameLayer.h"
#include "LogoSceneLayer.h"
#include "QuitGameLayer.h"
#include "QuitTipLayer.h"
#include "ReloadLogin.h"
#include "SelectZoneLayer.h"
#include "chooseserviceTips.h"
#include "choosezonecell.h"
#include "entergamevisitor.h"

namespace app {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<EnterGameLayer>();
    makers.add<QuitGameLayer>();
    makers.add<QuitTipLayer>();
    makers.add<CreateRoleLayer>();
    makers.add<SelectZoneLayer>();
    makers.add<choosezonecell>();
    makers.add<chooseserviceTips>();
    makers.add<entergamevisitor>();
    makers.add<ReloadLogin>();
    makers.add<AccountDiff>();
    makers.add<LogoSceneLayer>();
}

}  // namespace app
