/*
 * Runs a dialog that asks the server for more card capacity, and closes it whichever button is
 * pressed. The layout's selectors are resolved to the click handlers, and entering the scene
 * applies the event lock through refreshView. The confirm handler checks the gold held on the
 * client, then either sends the command or shows a hint, and removes the dialog last.
 */
#include "PurchaseBag.h"

#include "CardCmds.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

engine::ControlHandler PurchaseBag::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &PurchaseBag::clickSure);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &PurchaseBag::clickCancel);
        }
        if (selectorName == "clickCloseBtn") {
            return engine::controlHandler(this, &PurchaseBag::clickCloseBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PurchaseBag::onEnter() {
    // The base class enters first, so the lock mode is set on a panel that is already running.
    CCBIPanel::onEnter();
    refreshView();
}

void PurchaseBag::refreshView() {
    setEventLockMode(kLockedMode);
}

void PurchaseBag::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    // Balances the retain above: the extra reference is dropped when the autorelease pool drains,
    // after this handler has returned.
    autorelease();
    // Holding exactly 20 is enough; 19 leads to the hint.
    if (SceneMainCharacter::instance()->getUserGold() >= kLeastGold) {
        Zov::RecordWriter out(Cmd::stAddCardMaxNum::kSize);
        // The command id goes out low byte first: 2007 is 0x07D7, so byte 0 is 0xD7 and byte 1 is
        // 0x07.
        out.u8(0, static_cast<uint8_t>(Cmd::stAddCardMaxNum::ID & 0xff))
            .u8(1, static_cast<uint8_t>(Cmd::stAddCardMaxNum::ID >> 8));
        // The wait overlay appears only when sendcmd reports success, so a failed send does not
        // leave the player behind it.
        if (CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()))) {
            GuiManager::instance()->addLoadingPanel(false);
        }
    } else if (engine::Node* parent = getParent()) {
        // The hint is attached to the parent because this dialog is about to go, and a child of
        // the dialog would leave the scene with it.
        if (Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash")) {
            parent->addChild(hint);
        }
    }
    // Must stay after the getParent call above, since a removed node has no parent.
    removeFromParent();
}

void PurchaseBag::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    removeFromParent();
}

void PurchaseBag::clickCloseBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    removeFromParent();
}
