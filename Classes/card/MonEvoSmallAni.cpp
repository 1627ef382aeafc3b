/*
 * Waits for the timeline's "closeAni" callback, tells the star-up page to go on if one is open,
 * and then closes itself. Without an open page the effect just closes. Other callback names go to
 * the base class.
 */
#include "MonEvoSmallAni.h"

#include "MonEvoClosing.h"
#include "MonEvoMainPanel.h"

engine::CallFuncHandler MonEvoSmallAni::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "closeAni") {
        return [this](engine::Node*) { closeAni(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void MonEvoSmallAni::closeAni() {
    // Removing may release the last reference: nothing of this runs after.
    retain();
    if (MonEvoMainPanel* page = MonEvoMainPanel::openPage()) {
        page->palyEvoAni();
    }
    ui::closeRegistered(this);
    release();
}
