/*
 * Maps one layout selector to five test actions. A press arrives through the resolved control
 * handler, which reads the sender's tag and passes it to the integer overload, where the switch
 * acts on it.
 */
#include "MemTest.h"

#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "battle.pb.h"
#include "gamedata.h"

engine::ControlHandler MemTest::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    using Button = void (MemTest::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        // The name is overloaded, so the cast picks the form with sender and event.
        return engine::controlHandler(this, static_cast<Button>(&MemTest::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MemTest::buttonCallback(engine::Ref* sender, unsigned) {
    // A sender that is not a node has no tag, and its press is dropped.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void MemTest::buttonCallback(int tag) {
    switch (tag) {
        case 1:
            // Without a main frame there is nothing to step back in.
            if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
                frame->goBack();
            }
            break;
        case 2:
            GuiManager::instance()->switchToScene("GameMainUi");
            break;
        case 3:
            GuiManager::instance()->startSceneReplace(gamedata::instance()->getMapId());
            break;
        case 4:
            CmdHandler::instance()->send_protomsg(battle::EnterCityBattle());
            break;
        case 5:
            GuiManager::instance()->switchToScene("ArmyMainUi");
            break;
        default:
            break;
    }
}
