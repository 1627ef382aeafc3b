/*
 * Shows the bag's soul stacks in a grid and lets the player mark them for resolving. Neither list
 * nor selection is kept here: Package holds the stacks, the ids on sale and the one-key flag, and
 * the cell contents are made and drawn through recoverRoutes. Touches and the one-key button
 * change Package and then redraw what is affected. The resolve button hands over to
 * RecoverComfirm, and the soulsResolved signal leads back to refreshView while the panel is
 * entered.
 */
#include "RecoverHunPoResolve.h"

#include "ItemDrawing.h"
#include "MainFrame.h"
#include "Package.h"
#include "RecoverComfirm.h"
#include "RecoverRoutes.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

RecoverHunPoResolve::RecoverHunPoResolve()
    : _members{"RecoverHunPoResolve.cpp",
               {ZOV_MEMBER("selectedSp", _selectedSp), ZOV_MEMBER("tableLayer", _tableLayer)}} {}

RecoverHunPoResolve::~RecoverHunPoResolve() {
    ui::releaseRetained(_gridView);
}

bool RecoverHunPoResolve::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RecoverHunPoResolve::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    using Button = void (RecoverHunPoResolve::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RecoverHunPoResolve::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverHunPoResolve::onCreate() {
    CCBIPanel::onCreate();
    Package* bag = Package::instance();
    // The flag belongs to Package, not to this panel, so it is reset together with the mark;
    // otherwise refreshView would show the mark again from a flag set earlier.
    bag->setIsOneKeyBlueState(false);
    item::setShown(_selectedSp, false);
    bag->setIsChipSellState(true);
    if (_gridView == nullptr && _tableLayer != nullptr) {
        CCGridView* grid = CCGridView::create(this, _tableLayer->getContentSize());
        if (grid != nullptr) {
            grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            grid->ignoreAnchorPointForPosition(false);
            // With the anchor respected and set to (0, 0), the grid's lower left corner sits on
            // the origin of _tableLayer. Having the same size, it fills that layer.
            grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            // create receives only the data source; touches reach gridCellTouched through this
            // delegate pointer.
            grid->m_gridDelegate = this;
            _tableLayer->addChild(grid);
            ui::setRetained(_gridView, grid);
        }
    }
}

void RecoverHunPoResolve::onEnter() {
    CCBIPanel::onEnter();
    _resolved = Package::signals().soulsResolved.connect([this] { refreshView(); });
    refreshView();
}

void RecoverHunPoResolve::onExit() {
    _resolved.disconnect();
    CCBIPanel::onExit();
}

void RecoverHunPoResolve::refreshView() {
    if (_gridView != nullptr) {
        _gridView->reloadData();
    }
    // Read back from Package, so a redraw after a sale reply shows the bag's current state and not
    // a local copy.
    item::setShown(_selectedSp, Package::instance()->getIsOneKeyBlueState());
}

void RecoverHunPoResolve::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverHunPoResolve::buttonCallback(int tag) {
    Package* bag = Package::instance();
    switch (tag) {
        case 1:
            ui::mainFrame().goBack();
            if (_isFormHeroInfo) {
                item::recoverRoutes().heroStarUpPage(_oriCardId);
            }
            bag->updateChipOffSale();
            break;
        case 2:
            // Stored before autoSelectBlueChips, which takes no argument, so the bag already holds
            // the new state when that call runs.
            bag->setIsOneKeyBlueState(!bag->getIsOneKeyBlueState());
            bag->autoSelectBlueChips();
            if (_gridView != nullptr) {
                _gridView->reloadData();
            }
            item::setShown(_selectedSp, bag->getIsOneKeyBlueState());
            break;
        case 3:
            if (bag->getChipsOnSale().empty()) {
                notifymanager::instance()->showMsgErrorCode(static_cast<int>(kNothingChosenCode), nullptr,
                                                            notifymanager::Notify2, 0.0f);
                break;
            }
            // 1 makes the popup warn first and show the total after a confirm; 0 shows the total
            // straight away.
            RecoverComfirm::showWithType(RECOVER_HUNPO, bag->hasBlueSelected() ? 1 : 0);
            break;
        default:
            break;
    }
}

engine::Size RecoverHunPoResolve::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned RecoverHunPoResolve::numberOfCellsInGird(CCGridView* /*grid*/) {
    const int n = Package::instance()->getChipsNum();
    // A negative count converted to unsigned would become a huge number of cells, so -1 yields 0
    // while 7 yields 7.
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

// The column count is reported through inRow, as the number of cells in a row; inColumn keeps
// whatever the caller put there.
void RecoverHunPoResolve::cellsInGirdColumnRow(unsigned& /*inColumn*/, unsigned& inRow) {
    inRow = kColumns;
}

void RecoverHunPoResolve::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    const item::RecoverRoutes& routes = item::recoverRoutes();
    engine::Node* soul = cell->getChildByTag(kCellTag);
    if (soul == nullptr) {
        soul = routes.makeSoulCell();
        // A failed creation leaves the cell empty; since no child carries kCellTag, the next fill
        // of this cell tries again.
        if (soul == nullptr) {
            return;
        }
        soul->setTag(kCellTag);
        cell->addChild(soul);
    }
    routes.showSoulCell(soul, Package::instance()->getChipIdByIndex(static_cast<int>(idx)));
}

void RecoverHunPoResolve::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    engine::Node* soul = cell != nullptr ? cell->getChildByTag(kCellTag) : nullptr;
    const item::RecoverRoutes& routes = item::recoverRoutes();
    const uint64_t id = routes.soulCellId(soul);
    // The stack may have left the bag since the cell was drawn; such a touch is ignored, so its id
    // does not enter the sale.
    if (soul == nullptr || item::bagItem(id) == nullptr) {
        return;
    }
    Package::instance()->updateChipOnSale(id);
    // Redraws the touched cell alone, so the grid needs no reload.
    routes.showSoulCell(soul, id);
}
