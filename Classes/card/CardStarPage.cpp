/*
 * Runs a page that switches between a hero overview and the list of one category, with a scrolling
 * row of category buttons. The selected index is kept in HandBookManager rather than here: a touch
 * writes it there, and updateBaseInfo reads it back to choose the list and then reloads the
 * buttons. Star changes reach the same redraw through a signal held from onEnter to onExit. The
 * bonus summary and the lighting panel are opened from here through the panel registry.
 */
#include "CardStarPage.h"

#include <algorithm>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardRows.h"
#include "CardStarAdjust.h"
#include "CardStarAdjustSmall.h"
#include "CardStarBtn.h"
#include "CardStarDrawing.h"
#include "CardStarPropAdd.h"
#include "CardStarTips.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

using cardstar::cellPanel;
using cardstar::tableOver;

}  // namespace

CardStarPage::CardStarPage()
    : _members{"CardStarPage.cpp",
               {ZOV_MEMBER("btnLayer", _btnLayer), ZOV_MEMBER("adjustLayer", _adjustLayer),
                ZOV_MEMBER("allBtn", _allBtn)}} {}

CardStarPage::~CardStarPage() {
    // The lists and the button table also hang in the node tree, but these fields hold references
    // of their own, which have to be given back here.
    ui::releaseRetained(_table);
    ui::releaseRetained(_overview);
    ui::releaseRetained(_category);
}

bool CardStarPage::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarPage::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickAll") {
        return engine::controlHandler(this, &CardStarPage::clickAll);
    }
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, &CardStarPage::clickBack);
    }
    if (target == this && selectorName == "clickAccount") {
        return engine::controlHandler(this, &CardStarPage::clickAccount);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarPage::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The lambda captures this, so the connection must not outlive the page's time on screen;
    // onExit cuts it before doing anything else.
    _stars = HandBookManager::signals().cardStarChanged.connect([this] { updateBaseInfo(); });
}

void CardStarPage::onExit() {
    _stars.disconnect();
    const card::ResponseCardStar* own = HandBookManager::instance()->getCardStarInfo();
    // With no records, or none marked, any_of is false and no request goes out.
    const bool marked = std::any_of(own->card_star().begin(), own->card_star().end(),
                                    [](const card::CardStar& record) { return record.card_new() == 1; });
    if (marked) {
        card::RequestClearNewCard clear;
        clear.set_id(0);
        CmdHandler::instance()->send_protomsg(clear);
    }
    CCBIPanel::onExit();
}

void CardStarPage::refreshView() {
    if (_allBtn != nullptr && _allBtn->getParent() != nullptr) {
        // The button gets the same z order that the category table is created with.
        _allBtn->getParent()->reorderChild(_allBtn, kRowZOrder);
    }
}

void CardStarPage::updateBaseInfo() {
    const engine::Vec2 at = _adjustLayer != nullptr ? _adjustLayer->getPosition() : engine::Vec2(0.0f, 0.0f);
    // An index of -1 selects the overview; any other value selects a category, counted from 0 like
    // the buttons.
    if (HandBookManager::instance()->getCardStarIndex() == -1) {
        // A list is built the first time it is needed and afterwards only hidden or shown. Its
        // position is read from the marker layer at creation and not followed later.
        if (_overview == nullptr) {
            if (CardStarAdjust* list = ZovGuiManager::createPanelOnly<CardStarAdjust>()) {
                ui::setRetained(_overview, list);
                list->setPosition(at);
                addChild(list);
            }
        }
        if (_overview != nullptr) {
            _overview->updateBaseInfo();
            _overview->setVisible(true);
        }
        ui::setShown(_category, false);
    } else {
        if (_category == nullptr) {
            if (CardStarAdjustSmall* list = ZovGuiManager::createPanelOnly<CardStarAdjustSmall>()) {
                ui::setRetained(_category, list);
                list->setPosition(at);
                addChild(list);
            }
        }
        if (_category != nullptr) {
            _category->updateBaseInfo();
        }
        ui::setShown(_overview, false);
        ui::setShown(_category, true);
    }
    if (_table == nullptr) {
        if (engine::TableView* table = tableOver(_btnLayer, this, this, engine::ScrollView::HORIZONTAL,
                                                 engine::Vec2(0.5f, 0.0f), kRowZOrder)) {
            ui::setRetained(_table, table);
        }
    }
    // The buttons read the selected index while they draw, so the row is reloaded after the switch
    // to move the highlight.
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CardStarPage::categoryTouched(int index) {
    HandBookManager* book = HandBookManager::instance();
    // A second touch of the selected button would only repeat the sort and the reloads.
    if (index == book->getCardStarIndex()) {
        return;
    }
    book->setCardStarIndex(index);
    updateBaseInfo();
}

void CardStarPage::clickAll(engine::Ref* /*sender*/, unsigned /*event*/) {
    HandBookManager* book = HandBookManager::instance();
    if (book->getCardStarIndex() != -1) {
        book->setCardStarIndex(-1);
        updateBaseInfo();
    }
}

void CardStarPage::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchToHero();
}

void CardStarPage::clickAccount(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (ZovGuiManager::getPanel<CardStarPropAdd>() != nullptr) {
        return;
    }
    auto* bonus = dynamic_cast<CardStarPropAdd*>(
        ZovGuiManager::registry()->createPanel(CardStarPropAdd::msClassTypeName));
    if (bonus == nullptr) {
        return;
    }
    bonus->updateBaseInfo();
    // The registry may hand back a panel that is already in the tree, and a node must not be added
    // to a second parent.
    if (bonus->getParent() == nullptr) {
        addChild(bonus, kBonusZOrder);
    }
}

void CardStarPage::openTips(int heroId) {
    auto* tips =
        dynamic_cast<CardStarTips*>(ZovGuiManager::registry()->createPanel(CardStarTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    if (tips->getParent() == nullptr) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(tips);
        }
    }
    // The hero id has to be in place before the redraw, which looks up the star record by it.
    tips->setCardId(heroId);
    tips->updateBaseInfo();
}

engine::Size CardStarPage::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kButtonSide, kButtonSide);
}

unsigned CardStarPage::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getCardStarTypeNum());
}

engine::TableViewCell* CardStarPage::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarBtn* button = cellPanel<CardStarBtn>(table, cell)) {
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo();
    }
    return cell;
}

void CardStarPage::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    // The category comes from the button inside the cell, found by its tag; a cell without one is
    // ignored.
    if (auto* button = dynamic_cast<CardStarBtn*>(cell->getChildByTag(cardstar::kCellTag))) {
        categoryTouched(button->getIndex());
    }
}
