#include "EnterBattleTips.h"

void EnterBattleTips::setPassId(uint32_t stage, int mode) {
    _passId = stage;
    _elite = mode == kEliteMode;
    _closeAfterSweep = mode == kCloseAfterSweepMode;
}

void EnterBattleTips::closeAfterSaoDang() {
    if (_closeAfterSweep) {
        closeAction();
    }
}

void EnterBattleTips::closeAction() {
    removeFromParent();
}
