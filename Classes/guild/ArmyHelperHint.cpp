#include "ArmyHelperHint.h"

#include <algorithm>

#include "ArmyHelperChoose.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GuiManager.h"
#include "LegionData.h"
#include "ZovGuiManager.h"
#include "union.pb.h"

engine::ControlHandler ArmyHelperHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &ArmyHelperHint::clickCancel);
        }
        if (selectorName == "clickConfirm") {
            return engine::controlHandler(this, &ArmyHelperHint::clickConfirm);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyHelperHint::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}

void ArmyHelperHint::clickConfirm(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Checked at the press: the list may have shrunk since the row was shown.
    const std::vector<massive::UserCardData>& candidates = getLegionData()->getDisMercenaryList();
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= candidates.size()) {
        return;
    }
    Union::reqDisMercenary request;
    request.set_card_id(candidates[static_cast<size_t>(_currentindex)].thisid());
    request.set_position(static_cast<uint32_t>(DataPool::instance()->getMercenaryDispatchSlot()));
    CmdHandler::instance()->send_protomsg(request);
    // Popping may release this panel: nothing of it is used after.
    GuiManager* gui = GuiManager::instance();
    gui->popPanel();
    if (ArmyHelperChoose* list = ZovGuiManager::getPanel<ArmyHelperChoose>()) {
        const std::vector<Panel*>& stack = gui->getPanelStack();
        if (std::find(stack.begin(), stack.end(), list) != stack.end()) {
            gui->popSubPanel(list, true);
        }
    }
    // The mercenary panel beneath the list shows again, as after a plain pop.
    if (!gui->getPanelStack().empty() && !gui->getPanelStack().back()->isVisible()) {
        Panel* shown = gui->getPanelStack().back();
        shown->panelWillShow();
        shown->setVisible(true);
    }
}
