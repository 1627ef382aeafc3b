/*
 * Asks for confirmation before the marked hero fragments are sold. Entering sums the price of the
 * marked stacks, and confirming walks the same marked list again to build the request, so both
 * steps read the bag as it is at that moment. Either button removes the panel, and the marked list
 * is not changed here.
 */
#include "SellChipTip.h"

#include "CmdHandler.h"
#include "ItemDrawing.h"
#include "Package.h"
#include "card.pb.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

SellChipTip::SellChipTip() : _members{"SellChipTip.cpp", {ZOV_MEMBER("gainNum", _gainNum)}} {}

SellChipTip::~SellChipTip() = default;

bool SellChipTip::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SellChipTip::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    using Button = void (SellChipTip::*)(engine::Ref*, unsigned);
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, static_cast<Button>(&SellChipTip::clickSure));
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, static_cast<Button>(&SellChipTip::clickCancel));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SellChipTip::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SellChipTip::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    updateBase();
}

void SellChipTip::updateBase() {
    // A signed 32-bit total, as the recruit screen has always shown it; the
    // sum is taken wide and wraps the same way.
    uint32_t total = 0;
    for (uint64_t id : Package::instance()->getChipsOnSale()) {
        // A marked stack that has left the bag adds nothing to the total; clickSure skips it by
        // the same test.
        if (const zObject* chip = item::bagItem(id)) {
            total += chip->info.num() * chip->base().sellprice();
        }
    }
    // Totals up to 2147483647 show as they are; a sum of 3000000000 shows as -1294967296.
    item::setText(_gainNum, std::to_string(static_cast<int32_t>(total)));
}

void SellChipTip::clickSure() {
    card::SaleCardSoul request;
    for (uint64_t id : Package::instance()->getChipsOnSale()) {
        if (const zObject* chip = item::bagItem(id)) {
            // The request carries the item id, not the bag's id of the stack, so two marked stacks
            // of one item add the same id twice.
            request.add_soullist(chip->baseid());
        }
    }
    CmdHandler::instance()->send_protomsg(request);
    removeFromParent();
}

void SellChipTip::clickCancel() {
    removeFromParent();
}
