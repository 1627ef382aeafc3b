/*
 * Hosts a row of tabs and one page at a time, both driven by the panel index kept in the manager.
 * A touched tab stores its index there, then the tabs and the page are redrawn from it. The table
 * and the pages are built when first needed and retained, so switching hides a page instead of
 * rebuilding it. Progress and red point signals reload the tabs only.
 */
#include "HandBookMainPanel.h"

#include "CardRows.h"
#include "CardStarPage.h"
#include "CardStarPropAdd.h"
#include "GuiManager.h"
#include "HandBookBtn.h"
#include "HandBookCollectPanel.h"
#include "HandBookManager.h"
#include "HandBookPage.h"
#include "HandBookTabs.h"
#include "LabelDrawing.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

namespace {

using handbook::starsUnlocked;

}  // namespace

HandBookMainPanel::HandBookMainPanel()
    : _members{"HandBookMainPanel.cpp",
               {ZOV_MEMBER("btnLayer", _btnLayer), ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

HandBookMainPanel::~HandBookMainPanel() {
    // These references are the panel's own, taken by setRetained; the pages and the table may also
    // be held by a parent.
    ui::releaseRetained(_table);
    ui::releaseRetained(_page);
    ui::releaseRetained(_starPage);
}

bool HandBookMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void HandBookMainPanel::onEnter() {
    CCBIPanel::onEnter();
    // Draws the present state before subscribing, since the signals tell only of later changes.
    refreshView();
    HandBookManagerSignals& book = HandBookManager::signals();
    _progress = book.progressChanged.connect([this] { refreshTableView(); });
    _redPoints = book.redPointChanged.connect([this] { refreshTableView(); });
}

void HandBookMainPanel::onExit() {
    // Both handlers capture `this`, so they are cut before the base class finishes leaving.
    _redPoints.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}

void HandBookMainPanel::updateBaseInfo() {
    refreshTableView();
    updateHandBookInfo();
}

void HandBookMainPanel::refreshTableView() {
    // Made once, and only when the layout gave a placeholder with a parent; until then each call
    // tries again.
    if (_table == nullptr && _btnLayer != nullptr && _btnLayer->getParent() != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _btnLayer->getContentSize())) {
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::HORIZONTAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            // With the anchor honoured, the placeholder's position marks the middle of the table's
            // bottom edge.
            table->ignoreAnchorPointForPosition(false);
            table->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            table->setPosition(_btnLayer->getPosition());
            _btnLayer->getParent()->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        // Asks for every visible cell again, which is how the buttons pick up a new selection or
        // red point.
        _table->reloadData();
    }
}

void HandBookMainPanel::updateHandBookInfo() {
    HandBookManager* book = HandBookManager::instance();
    const std::vector<HBPanelType>& kinds = book->getPanelTypes();
    const int current = book->getCurrentPanelIndex();
    // An index outside the list leaves the pages as they are.
    if (current < 0 || static_cast<size_t>(current) >= kinds.size()) {
        return;
    }
    const engine::Vec2 at = _adjustLayer != nullptr ? _adjustLayer->getPosition() : engine::Vec2(0.0f, 0.0f);
    if (kinds[static_cast<size_t>(current)] == kHBPanelHandBook) {
        if (_page == nullptr) {
            auto* page = dynamic_cast<HandBookPage*>(
                ZovGuiManager::registry()->createPanel(HandBookPage::msClassTypeName));
            // A page that can't be created ends the call early, before the other page is hidden.
            if (page == nullptr) {
                return;
            }
            ui::setRetained(_page, page);
            page->setPosition(at);
        }
        // A node can have only one parent, so a page attached elsewhere is taken off first. The
        // retained reference keeps it alive between the two calls.
        if (_page->getParent() != this) {
            _page->removeFromParent();
            addChild(_page);
        }
        _page->setVisible(true);
        // Reapplies the country tab stored in the manager, so returning to the handbook shows the
        // one last chosen.
        _page->click(book->getHandBookIndex());
        ui::setShown(_starPage, false);
    } else if (kinds[static_cast<size_t>(current)] == kHBPanelCardStar) {
        if (_starPage == nullptr) {
            auto* page = dynamic_cast<CardStarPage*>(
                ZovGuiManager::registry()->createPanel(CardStarPage::msClassTypeName));
            if (page == nullptr) {
                return;
            }
            ui::setRetained(_starPage, page);
            page->setPosition(at);
        }
        if (_starPage->getParent() != this) {
            _starPage->removeFromParent();
            addChild(_starPage);
        }
        // Redrawn on each showing, as its data may have changed while it was hidden.
        _starPage->updateBaseInfo();
        _starPage->setVisible(true);
        ui::setShown(_page, false);
    }
}

void HandBookMainPanel::tabTouched(int t) {
    HandBookManager* book = HandBookManager::instance();
    // The lock is tested before the same-tab check, so a locked star tab explains itself at every
    // touch. With level and stage both 0 there is no condition to name, and no tip appears.
    if (t == kStarTab && !starsUnlocked()) {
        SceneMainCharacter* player = SceneMainCharacter::instance();
        const uint32_t level = player->getUnlockLevel(UNLOCK_HANDBOOK_STARS);
        const uint32_t stage = player->getUnlockPass(UNLOCK_HANDBOOK_STARS);
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    if (t == book->getCurrentPanelIndex()) {
        return;
    }
    // The index is stored first because updateBaseInfo and the tab buttons read it back from the
    // manager.
    book->setCurrentPanelIndex(t);
    updateBaseInfo();
    refreshTableView();
    if (t != kStarTab) {
        // The bonus panel belongs to the star page, so it is closed when another tab is chosen.
        if (CardStarPropAdd* bonus = ZovGuiManager::getPanel<CardStarPropAdd>()) {
            bonus->removeFromParent();
        }
    }
}

engine::Size HandBookMainPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kTabSide, kTabSide);
}

unsigned HandBookMainPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getPanelTypes().size());
}

engine::TableViewCell* HandBookMainPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A cell scrolled out of view comes back here with its old button inside. Only a new cell gets
    // a button, tagged so that it can be found again.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (HandBookBtn* button = ZovGuiManager::createPanelOnly<HandBookBtn>()) {
            button->setTag(kCellTag);
            cell->addChild(button);
        }
    }
    if (auto* button = dynamic_cast<HandBookBtn*>(cell->getChildByTag(kCellTag))) {
        // Set on every pass, since a reused button still carries the index of its former place; a
        // touch reads this index.
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo();
    }
    return cell;
}

void HandBookMainPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    if (auto* button = dynamic_cast<HandBookBtn*>(cell->getChildByTag(kCellTag))) {
        tabTouched(button->getIndex());
    }
}
