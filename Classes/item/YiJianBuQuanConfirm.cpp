/*
 * Asks whether to fill a hero's empty gear slots for a price, then sends the request or opens a
 * popup when the player's gold falls short. setThisId stores the card and writes both labels. The
 * price comes from getBaoShiNum, which is worked out from the bag store on each call, so the
 * button press uses the current slots and not the figure on the label.
 */
#include "YiJianBuQuanConfirm.h"

#include <climits>

#include "CardQueries.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "ItemDrawing.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "unitdata.pb.h"

YiJianBuQuanConfirm::YiJianBuQuanConfirm()
    : _members{"YiJianBuQuanConfirm.cpp",
               {ZOV_MEMBER("costBaoShi", _costBaoShi), ZOV_MEMBER("noticeLbl", _noticeLbl)}} {}

YiJianBuQuanConfirm::~YiJianBuQuanConfirm() = default;

bool YiJianBuQuanConfirm::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler YiJianBuQuanConfirm::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    using Button = void (YiJianBuQuanConfirm::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&YiJianBuQuanConfirm::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void YiJianBuQuanConfirm::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Adds the buy price of every slot whose worn is 0. Two such slots at 100 and 250 and a worn one
// at 400 cost 350. The sum is kept in 64 bits and capped on return, so 3,000,000,000 comes back as
// 2,147,483,647 and not as a negative price.
int YiJianBuQuanConfirm::getBaoShiNum() const {
    int64_t cost = 0;
    for (const stGridXZBData& slot : Package::instance()->getXZBAllPosData(_thisId)) {
        if (slot.worn == 0) {
            cost += tbx::itemlistdata(slot.itemId).buyprice();
        }
    }
    return cost > INT32_MAX ? INT32_MAX : static_cast<int>(cost);
}

void YiJianBuQuanConfirm::setThisId(uint64_t cardId) {
    // The id is kept even when the card is not found; the labels then stay as they were.
    _thisId = cardId;
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    if (!card) {
        return;
    }
    item::setText(_noticeLbl, "一键补全" + tbx::unitdata(card->baseId).name() + "的道具？");
    item::setText(_costBaoShi, std::to_string(getBaoShiNum()));
}

void YiJianBuQuanConfirm::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void YiJianBuQuanConfirm::buttonCallback(int tag) {
    if (tag == 1) {
        removeFromParentAndCleanup(true);
        return;
    }
    // Tags other than 1 and 2 leave the panel open.
    if (tag != 2) {
        return;
    }
    const SceneMainCharacter* player = getMainCharacter();
    // Without a main character the gold counts as 0, so only a price of 0 gets through. Gold equal
    // to the price is enough, as 350 against 350 sends the request.
    const int64_t gold = player != nullptr ? player->getUserGold() : 0;
    if (getBaoShiNum() > gold) {
        GuiManager* gui = GuiManager::instance();
        if (Panel* popup = gui->createPanel("gachaHintCash")) {
            if (TopUILayerBase* top = gui->getTopUILayer()) {
                // A node can have only one parent, so the popup is taken off any parent it has
                // before it joins the top layer.
                popup->removeFromParent();
                top->addChild(popup);
            }
        }
    } else {
        massive::auto_levelxzb request;
        request.set_cardid(_thisId);
        CmdHandler::instance()->send_protomsg(request);
    }
    // Closes after either outcome, and comes last because removal may free this panel.
    removeFromParentAndCleanup(true);
}
