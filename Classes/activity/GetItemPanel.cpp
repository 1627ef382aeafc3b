/*
 * Shows a list of items as a grid of item headers and acts on the confirm button. The caller hands
 * over ids and counts through updatePanleView, which stores both and reloads the grid; the grid
 * then calls back for its shape and its cells, worked out from the stored ids. The grid is built
 * by the first such call and reused afterwards. The type, step and task id have to be set before
 * confirm is pressed, which is when they are read.
 */
#include "GetItemPanel.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "NetErrorManager.h"
#include "Task.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"
#include "message.pb.h"
#include "newmassive.pb.h"

namespace {
constexpr float kCellWidth = 125.0f;
constexpr float kCellHeight = 120.0f;
// The wait overlay of the pending-request tracker.
constexpr int kWaitOverlay = 2;
}  // namespace

GetItemPanel::GetItemPanel()
    : _members{"GetItemPanel.cpp",
               {
                   ZOV_MEMBER("m_pQzLoginLabel", _qzLoginLabel),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

GetItemPanel::~GetItemPanel() {
    ui::releaseRetained(_grid);
}

bool GetItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GetItemPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (GetItemPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&GetItemPanel::buttonCallback));
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, static_cast<Button>(&GetItemPanel::clickClose));
    }
    if (target == this && selectorName == "clickSure") {
        // The cast picks the overload that takes a sender and an event, since the method also
        // exists without arguments.
        return engine::controlHandler(this, static_cast<Button>(&GetItemPanel::clickSure));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GetItemPanel::onCreate() {
    CCBIPanel::onCreate();
    ui::setShown(_qzLoginLabel, false);
}

void GetItemPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void GetItemPanel::onExit() {
    // Lets go of the touch lock that refreshView takes on entering.
    alleventunlock();
    CCBIPanel::onExit();
}

void GetItemPanel::refreshView() {
    alleventlock();
    ui::setShown(_qzLoginLabel, false);
}

void GetItemPanel::updatePanleView(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& counts) {
    // Both lists are stored before the reload, because the grid's callbacks read them and not the
    // arguments.
    _ids = ids;
    _counts = counts;
    reloadGrid();
}

void GetItemPanel::reloadGrid() {
    if (_grid == nullptr) {
        // Without the layer there is no size or parent for a grid; the lists stay stored and the
        // next update tries again.
        if (_adjustLayer == nullptr) {
            return;
        }
        CCGridView* grid = CCGridView::create(this, _adjustLayer->getContentSize());
        if (grid == nullptr) {
            return;
        }
        grid->m_gridDelegate = this;
        grid->ignoreAnchorPointForPosition(false);
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->setPosition(0.0f, 0.0f);
        _adjustLayer->addChild(grid, kGridZOrder);
        ui::setRetained(_grid, grid);
    }
    _grid->reloadData();
}

// Integer division rounds up to whole rows: 13 items give (13 + 3) / 4 * 4 = 16 cells. Small lists
// are lifted to 4 * 3 = 12, so 5 items, or none, still fill three rows.
unsigned GetItemPanel::cellCountFor(size_t items) {
    const size_t rounded = (items + kColumns - 1) / kColumns * kColumns;
    const size_t least = static_cast<size_t>(kColumns) * kLeastRows;
    return static_cast<unsigned>(rounded > least ? rounded : least);
}

engine::Size GetItemPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned GetItemPanel::numberOfCellsInGird(CCGridView* /*grid*/) {
    return cellCountFor(_ids.size());
}

// inColumn receives the number of rows and inRow the cells in a row: 17 items make 20 cells, hence
// 5 and 4. The product has to equal numberOfCellsInGird, so both go through cellCountFor.
void GetItemPanel::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = cellCountFor(_ids.size()) / kColumns;
    inRow = kColumns;
}

void GetItemPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // The header is found by its tag, so a cell that already has one is refilled instead of
    // getting a second on top.
    auto* header = dynamic_cast<HeroHeader*>(cell->getChildByTag(kHeaderTag));
    if (header == nullptr) {
        header = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (header == nullptr) {
            return;
        }
        cell->addChild(header, 0, kHeaderTag);
    }
    header->hiddenBtns();
    // A count missing from a shorter list shows as 0.
    if (idx < _ids.size()) {
        const uint32_t count = idx < _counts.size() ? _counts[idx] : 0;
        header->loadDaoJuWithId(_ids[idx], static_cast<int>(count), true);
        header->setButtonLongTouch(true);
    } else {
        // Cells past the end of the list only pad the last rows; with no item behind them, their
        // long touch is off.
        header->setButtonLongTouch(false);
        header->showNoItem();
    }
}

void GetItemPanel::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    const auto index = static_cast<size_t>(cell->getIdx());
    const auto* header = dynamic_cast<HeroHeader*>(cell->getChildByTag(kHeaderTag));
    // Padding cells carry a header too, so the index test is what keeps a touch on them from
    // opening item information.
    if (header == nullptr || index >= _ids.size()) {
        return;
    }
    GuiManager::instance()->addItemInfoPanel(header->getItemId());
}

void GetItemPanel::clickSure() {
    // An open task panel is tested before the type, so it decides even for a timed gift popup. If
    // the task id is unknown, nothing is sent and the popup stays open.
    if (ZovGuiManager::getPanel<TaskPanel>() != nullptr) {
        const Task* task = TaskManager::instance()->getTaskById(_taskThisId);
        if (task == nullptr) {
            return;
        }
        msg::MissionFinish claim;
        *claim.mutable_info() = task->getTask();
        CmdHandler::instance()->send_protomsg(claim);
        NetErrorManager::instance()->sendMsg(kWaitOverlay);
        return;
    }
    if (_type == kTimedGiftType) {
        newmassive::ReqGetRegReward collect;
        collect.set_step(static_cast<uint32_t>(_step));
        CmdHandler::instance()->send_protomsg(collect);
    }
    // Comes last because dropping the parent's hold may destroy the panel.
    removeFromParent();
}
