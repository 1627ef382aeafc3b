/*
 * Shows the choice between two kinds of rebirth for one card and sends the chosen request.
 * Entering the scene fills no labels, so the owner calls setCardId and then updateBaseInfo. A tap
 * arrives through the selector, is turned into the sender's tag and is decided in
 * buttonCallback(int). That method looks up the card, the cost and the holdings again, so the
 * decision rests on the state at the tap and not on what the labels showed.
 */
#include "RebornTipPanel.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "CmdHandler.h"
#include "ItemDrawing.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "newmassive.pb.h"
#include "unitdata.pb.h"

namespace {

// This file's formatter: one static 1,024-byte buffer, valid until the next call.
const char* format(const char* pattern, ...) {
    static char buffer[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

// The share is stored as text holding a fraction, so callers multiply by 100 to show a percentage.
float shareOf(uint32_t row) {
    return tbx::itemFloat(tbx::globalSettingSata(row).value());
}

}  // namespace

RebornTipPanel::RebornTipPanel()
    : _members{"RebornTipPanel.cpp",
               {ZOV_MEMBER("heroName", _heroName), ZOV_MEMBER("giveback1", _giveback1),
                ZOV_MEMBER("giveback2", _giveback2), ZOV_MEMBER("costNum", _costNum),
                ZOV_MEMBER("costIcon", _costIcon)}} {}

RebornTipPanel::~RebornTipPanel() = default;

std::optional<RebornTipPanel::Cost> RebornTipPanel::highCost() {
    // A value of "2001,3" gives itemId 2001 and count 3; parts after the second are ignored.
    const std::vector<std::string> parts = tbx::listItems(tbx::globalSettingSata(kCostRow).value(), ",");
    if (parts.size() < 2) {
        return std::nullopt;
    }
    Cost cost;
    // The id is read as an int, as the count is, and taken as unsigned.
    cost.itemId = static_cast<uint32_t>(tbx::itemInt(parts[0]));
    cost.count = tbx::itemInt(parts[1]);
    return cost;
}

bool RebornTipPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RebornTipPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    using Button = void (RebornTipPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RebornTipPanel::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RebornTipPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// The card is looked up by id each time and no pointer is kept, so a card that left the store
// while the popup was open is noticed.
bool RebornTipPanel::cardHeld() const {
    return MonsterCardManager::instance()->getCardById(_cardId) != nullptr;
}

void RebornTipPanel::updateBaseInfo() {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(_cardId);
    // Truncation drops the fraction of a percent: a share of 0.555 shows as 55%.
    item::setText(_giveback2, format("%d%%返还资源", Zov::truncatedTo<int>(shareOf(kHighShareRow) * 100)));
    item::setText(_giveback1, format("%d%%返还资源", Zov::truncatedTo<int>(shareOf(kNormalShareRow) * 100)));
    // Without the card the name label keeps its text, while the shares and the cost are still
    // filled in.
    if (card != nullptr) {
        const pb::unitdata_data& hero = tbx::unitdata(card->getBaseId());
        item::setText(_heroName, hero.name());
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(hero.quality());
        ui::setQualityColours(_heroName, quality.txtcolour(), quality.miaobiancolour());
    }
    const std::optional<Cost> cost = highCost();
    item::setShown(_costIcon, cost.has_value());
    if (!cost) {
        item::setText(_costNum, "");
        return;
    }
    const pb::itemlistdata_data& costItem = tbx::itemlistdata(cost->itemId);
    // A negative count is raised to 0 before the cast; otherwise -1 would become 4294967295 and
    // the item would look short.
    if (Package::instance()->checkItemNum(cost->itemId) >= static_cast<uint32_t>(std::max(cost->count, 0))) {
        item::setPicture(_costIcon, costItem.itempicspec());
        item::setText(_costNum, format("%d", cost->count));
    } else {
        item::setPicture(_costIcon, tbx::itemlistdata(kDiamondPicture).itempicspec());
        // The product is taken in 64 bits and then held to the int range that %d prints: 100000 ×
        // 50000 is 5000000000, too large for an int.
        item::setText(_costNum, format("%d", Zov::clampedTo<int>(static_cast<int64_t>(cost->count) *
                                                                 costItem.buyprice())));
    }
}

void RebornTipPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // A sender that is not a node has no tag, so the tap is ignored.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RebornTipPanel::buttonCallback(int tag) {
    if (tag != 1 && tag != 2) {
        close();
        return;
    }
    if (!cardHeld()) {
        close();
        return;
    }
    // The normal rebirth has no cost, so it is sent without looking at holdings.
    if (tag == 2) {
        newmassive::ReqNormalRebirth request;
        request.set_card_id(_cardId);
        CmdHandler::instance()->send_protomsg(request);
        close();
        return;
    }
    const std::optional<Cost> cost = highCost();
    if (!cost) {
        return;
    }
    // Held as 64 bits so that the price below is multiplied without int overflow. A count of 0 is
    // covered by any holdings.
    const int64_t count = std::max(cost->count, 0);
    bool covered = Package::instance()->checkItemNum(cost->itemId) >= static_cast<uint64_t>(count);
    if (!covered) {
        // Diamonds pay for the whole count, not for the missing part: needing 5 at 20 each while
        // holding 3 asks for 100, not 40.
        const int64_t price = count * tbx::itemlistdata(cost->itemId).buyprice();
        const SceneMainCharacter* player = getMainCharacter();
        // With no main character the cost counts as not covered.
        covered = player != nullptr && price <= static_cast<int64_t>(player->getUserGold());
    }
    if (!covered) {
        Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash");
        if (hint != nullptr && getParent() != nullptr) {
            // The hint is added to the parent, beside this popup, which stays open so the player
            // can choose again.
            getParent()->addChild(hint, kGemsHintZ);
        }
        return;
    }
    newmassive::ReqHighRebirth request;
    request.set_card_id(_cardId);
    CmdHandler::instance()->send_protomsg(request);
    close();
}

void RebornTipPanel::close() {
    retain();  // the popup's fields stay readable until this call returns
    removeFromParent();
    // Undoes the EVENT_LOCK_ALL set in onEnter.
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    // Gives back the reference from retain() later, not at once, so buttonCallback can still
    // return through this object.
    autorelease();
}
