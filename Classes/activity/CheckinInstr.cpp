#include "CheckinInstr.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CheckinDrawing.h"
#include "CheckinManager.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainServices.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

namespace {

using checkin::resolveButton;
using checkin::tagOf;

}  // namespace

engine::ControlHandler CheckinInstr::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinInstr::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        removeFromParent();
    }
}
