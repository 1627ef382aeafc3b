/*
 * Routes the popup's button by node tag to the static helpers of FreqTips, so both popups leave in
 * the same way. The VIP branch passes on the _fromPanel set before the press; other tags do
 * nothing.
 */
#include "FreqBuyTips.h"

#include "FreqTips.h"

void FreqBuyTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    if (node->getTag() == FreqTips::kVipTag) {
        FreqTips::openVip(this, _fromPanel);
    } else if (node->getTag() == FreqTips::kCloseTag) {
        FreqTips::closeLater(this);
    }
}

engine::ControlHandler FreqBuyTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &FreqBuyTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
