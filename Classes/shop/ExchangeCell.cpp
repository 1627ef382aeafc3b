/*
 * Draws one bag fragment as a cell and runs the exchange from its button to the request. The host
 * sets the id, and updateBaseInfo looks the fragment up in the bag and picks one of three looks:
 * owned, ready or in progress. A click leads either to the full-bag hint or to a confirmation
 * popup placed on the recruit panel. The popup carries only the fragment's id and looks the item
 * up again when the player agrees.
 */
#include "ExchangeCell.h"

#include "CmdHandler.h"
#include "GachaPanel.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/ui/UiHandlers.h"
#include "gachaHintFull.h"
#include "unithandbook.pb.h"
#include "zObject.h"

using shop::setShown;
using shop::setText;

namespace {

// The selection mark is ordered above the gained mark, so it stays visible on a hero already
// owned.
constexpr int kSelectedZ = 100;
constexpr int kGainedZ = 80;

}  // namespace

// The names are those used in the layout file; each must match it exactly, or the field stays
// null.
ExchangeCell::ExchangeCell()
    : _members{"ExchangeCell.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("ownNum", _ownNum),
                   ZOV_MEMBER("needNum", _needNum),
                   ZOV_MEMBER("extraNum", _extraNum),
                   ZOV_MEMBER("exchangeWriting", _exchangeWriting),
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("selected", _selected),
                   ZOV_MEMBER("haveGained", _haveGained),
                   ZOV_MEMBER("progressBg", _progressBg),
                   ZOV_MEMBER("progressBar", _progressBar),
                   ZOV_MEMBER("exchangeBtn", _exchangeBtn),
               }} {}

ExchangeCell::~ExchangeCell() {
    // The head was retained when it was made, so that reference is given back here.
    ui::releaseRetained(_head);
}

bool ExchangeCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    // Only members addressed to this cell and known to the binding are taken; the rest go to the
    // base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ExchangeCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickExchange") {
        return engine::controlHandler(this, &ExchangeCell::clickExchange);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ExchangeCell::onEnter() {
    CCBIPanel::onEnter();
    // Either mark may be missing from the layout, hence the null checks.
    if (_selected != nullptr) {
        _selected->setZOrder(kSelectedZ);
    }
    if (_haveGained != nullptr) {
        _haveGained->setZOrder(kGainedZ);
    }
}

// Works from the current bag contents, so it can be called again after the id, the amount or the
// sell state changes. Each branch sets both the shown and the hidden nodes, because the cell may
// still have the look of an earlier draw.
void ExchangeCell::updateBaseInfo() {
    Package* bag = Package::instance();
    const zObject* item = bag->getItemById(_thisId);
    if (item == nullptr) {
        return;
    }
    const pb::unithandbook_handbook& row = shop::rowOf(tbx::unithandbook(), item->baseid());
    const uint32_t need = row.exchange();
    const uint32_t have = item->info.num();
    // Ownership is tested first: an owned hero shows no exchange button however many fragments are
    // held, just the amount left over.
    if (MonsterCardManager::instance()->isOwnCardByBaseId(row.baseid())) {
        for (engine::Node* node :
             {_exchangeBtn, _exchangeWriting, _ownNum, _needNum, _progressBar, _progressBg}) {
            setShown(node, false);
        }
        setShown(_extraNum, true);
        setText(_extraNum, "拥有数量: " + std::to_string(have));
        setShown(_haveGained, true);
    } else {
        setShown(_haveGained, false);
        // In the sell state the button stays hidden even with enough fragments, and the cell shows
        // progress instead.
        if (have >= need && !bag->getIsChipSellState()) {
            setShown(_exchangeBtn, true);
            setShown(_exchangeWriting, true);
            for (engine::Node* node : {_ownNum, _needNum, _progressBar, _progressBg, _extraNum}) {
                setShown(node, false);
            }
        } else {
            for (engine::Node* node : {_exchangeBtn, _exchangeWriting, _extraNum}) {
                setShown(node, false);
            }
            for (engine::Node* node : {_ownNum, _needNum, _progressBar, _progressBg}) {
                setShown(node, true);
            }
            setText(_ownNum, std::to_string(have));
            setText(_needNum, "/" + std::to_string(need));
            // A table row asking for no fragments counts as complete.
            const float part = need == 0 || have > need ? 1.0f : static_cast<float>(have) / need;
            // With 30 of 80 fragments the bar is scaled to 0.375. In the sell state 90 of 80 can
            // get here, and the cap at 1 keeps the bar at its full width.
            if (_progressBar != nullptr) {
                _progressBar->setScaleX(part);
            }
        }
    }
    // Made once and kept for later draws. It becomes a sibling of the icon, so the icon's position
    // can be copied unchanged.
    if (_head == nullptr && _icon != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->setPosition(_icon->getPosition());
            if (engine::Node* parent = _icon->getParent()) {
                parent->addChild(head);
            }
            head->setNumsVisible(false);
            head->setButtonEnable(false);
            ui::setRetained(_head, head);
        }
    }
    // Loaded on each draw, since the same head may have to show another fragment after setThisId.
    if (_head != nullptr) {
        _head->loadDaoJuWithId(item->baseid(), 0, false);
        _head->setNumsVisible(false);
    }
    shop::setItemName(_itemName, item->baseid());
    // The mark needs both the sell state and this fragment's selection, so it disappears when
    // selling ends.
    setShown(_selected, bag->getIsChipSellState() && bag->chipIsSelected(_thisId));
}

void ExchangeCell::clickExchange(engine::Ref* /*sender*/, unsigned /*event*/) {
    const MonsterCardManager* cards = MonsterCardManager::instance();
    // The limit is checked before the popup is made: with 50 cards of 50 the player gets the hint
    // and no confirmation.
    if (cards->getOwnCardNum() >= cards->getMaxsize()) {
        auto* hint = ZovGuiManager::createPanelOnly<gachaHintFull>();
        if (hint != nullptr) {
            if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
                hint->show(top, true, engine::Vec2(0.0f, 0.0f));
            }
        }
        return;
    }
    auto* tips = dynamic_cast<ExchangeTips*>(
        GuiManager::instance()->createPanel(ExchangeTips::msClassTypeName, false));
    if (tips == nullptr) {
        return;
    }
    // The id is set before the check for an open popup, so it is in place whether or not the popup
    // is added below.
    tips->setThisId(_thisId);
    tips->setTag(kTipsTag);
    GachaPanel* panel = ZovGuiManager::getPanel<GachaPanel>();
    // The tag marks the popup among the panel's children; while one is there, another click adds
    // no second one.
    if (panel != nullptr && panel->getChildByTag(kTipsTag) == nullptr) {
        // With the anchor at its middle, the popup is centred by half the panel's size: a 640 by
        // 960 panel puts it at 320, 480.
        tips->ignoreAnchorPointForPosition(false);
        tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = panel->getContentSize();
        tips->setPosition(size.width / 2, size.height / 2);
        // Taken off its present parent without cleanup, because it is about to be added to this
        // panel.
        if (tips->getParent() != nullptr) {
            tips->removeFromParentAndCleanup(false);
        }
        panel->addChild(tips);
    }
}

engine::ControlHandler ExchangeTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &ExchangeTips::clickSure);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &ExchangeTips::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ExchangeTips::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
}

void ExchangeTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The fragment may have left the bag while the popup was open; then nothing is sent.
    const zObject* item = Package::instance()->getItemById(_thisId);
    if (item == nullptr) {
        return;
    }
    card::ExchangeCard request;
    // The request names the card from the handbook row, not the fragment or its id in the bag.
    request.set_cardid(shop::rowOf(tbx::unithandbook(), item->baseid()).baseid());
    CmdHandler::instance()->send_protomsg(request);
}

void ExchangeTips::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
