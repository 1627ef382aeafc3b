/*
 * Lists the solo stages in a table and routes taps to the stage popup, the purchase popup or
 * another main-frame panel. refreshView is the single redraw path: onEnter calls it directly, and
 * both SoloPassData signals call it until onExit drops the connections. It reloads the table,
 * which asks numberOfCellsInTableView and tableCellAtIndex for the rows. The _firstEnter flag,
 * raised only around the redraw in onEnter, tells the row code to stagger the rows and keeps
 * refreshView from scrolling.
 */
#include "SoloBattleLayer.h"

#include <algorithm>
#include <cstdio>

#include "ChoosePasscellInLayer.h"
#include "CmdHandler.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "SoloBattleCell.h"
#include "SoloBattleEnter.h"
#include "SoloFightBuyLayer.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "taskControlManager.h"

namespace {

constexpr int kWrapperTag = 1;
// Row idx gets a delay of 0.15 + idx * 0.05 on entering, so row 0 waits 0.15 and row 3 waits 0.30.
constexpr float kFirstDelay = 0.15f;
constexpr float kRowDelay = 0.05f;
constexpr int kNoPurchaseLeft = 22006;
// With this many unlocked stages or fewer, scrollToNewest leaves the table where it is.
constexpr int kScrollFrom = 5;

// Formats a counter and its limit, for example 12 and 30 as "12 / 30".
std::string pairText(uint32_t a, uint32_t b) {
    char text[1024];
    std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(a), static_cast<int>(b));
    return text;
}

}  // namespace

SoloBattleLayer::SoloBattleLayer()
    : _members{
          "SoloBattleLayer.cpp",
          {ZOV_MEMBER("startLabel", _startLabel), ZOV_MEMBER("fightLabel", _fightLabel),
           ZOV_MEMBER("scrollBkgLayer", _scrollBkgLayer), ZOV_MEMBER("buyFightNumIcon", _buyFightNumIcon)}} {}

// Balances the setRetained in onCreate; the panel holds its own reference to the table besides the
// one its parent layer has.
SoloBattleLayer::~SoloBattleLayer() {
    ui::releaseRetained(_table);
}

bool SoloBattleLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloBattleLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "moreFightNum") {
        return engine::controlHandler(this, &SoloBattleLayer::moreFightNum);
    }
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &SoloBattleLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Builds the table once, sized to _scrollBkgLayer, so that layer must be bound from the layout by
// now. Without it _table stays null, which the other methods check for before using it.
void SoloBattleLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_table != nullptr || _scrollBkgLayer == nullptr) {
        return;
    }
    // This panel is both the data source, passed here, and the delegate, set below, so the table
    // calls back into it and must not use it after it is destroyed.
    engine::TableView* table = engine::TableView::create(this, _scrollBkgLayer->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_table, table);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setBounceable(true);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->ignoreAnchorPointForPosition(false);
    table->setPosition(0.0f, 0.0f);
    table->setTableDelegate(this);
    _scrollBkgLayer->addChild(table);
}

void SoloBattleLayer::onEnter() {
    CCBIPanel::onEnter();
    SoloPassData::Signals& solo = SoloPassData::signals();
    // Both callbacks capture this; clearing _connections in onExit is what stops them from
    // reaching a panel that has left the screen.
    _connections.push_back(solo.countsChanged.connect([this] { refreshView(); }));
    _connections.push_back(solo.passInfoChanged.connect([this] { refreshView(); }));
    // Raised before the reload so that the rows built by it get their entry delays, and dropped
    // straight after so that rows requested later appear without one.
    _firstEnter = true;
    _firstEnterDelay = kFirstDelay;
    refreshView();
    _firstEnter = false;
    if (_table != nullptr) {
        scrollToNewest();
    }
    LuaHandleMsg::executeLuaScript(kLuaEnterEvent);
    gamedata* game = gamedata::instance();
    // Kinds count from 1 while the state array counts from 0, so kind 2 is read at index 1. The
    // local state is updated along with the message, so the next entry finds the mark seen and
    // does not send it again.
    if (game->getFunEffectState()[kNewFlag - 1] != kNewFlagSeen) {
        newmassive::ThousandMilesNew seen;
        seen.set_thousand(kNewFlagSeen);
        CmdHandler::instance()->send_protomsg(seen);
        game->updateFunEffectState(kNewFlag, kNewFlagSeen);
    }
    ui::mainFrame().refreshBadges();
}

void SoloBattleLayer::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

// The marker on the buy button shows only while fights are below their total, the same condition
// under which moreFightNum does anything.
void SoloBattleLayer::refreshView() {
    SoloPassData* solo = getSoloPassData();
    solo::setText(_startLabel, pairText(solo->getStarCount(), solo->getTotalStar()));
    solo::setText(_fightLabel, pairText(solo->getFightNum(), solo->getTotalNum()));
    solo::setShown(_buyFightNumIcon, solo->getFightNum() < solo->getTotalNum());
    if (_table != nullptr) {
        _table->reloadData();
    }
    // On entering, onEnter does the scrolling itself once the flag is down. Every other redraw
    // scrolls here, after reloadData, because the offset is worked out from the container's
    // height.
    if (!_firstEnter) {
        scrollToNewest();
    }
}

// The offset is the container height less the height of the unlocked rows: with 6 unlocked that is
// height - 744, as a row is 124 high. It is set without animation.
void SoloBattleLayer::scrollToNewest() {
    const int32_t unlocked = getSoloPassData()->getMapUnLockSize();
    if (_table == nullptr || unlocked <= kScrollFrom) {
        return;
    }
    const float height = _table->getContainer()->getContentSize().height;
    _table->setContentOffset(engine::Vec2(0.0f, height - static_cast<float>(unlocked) * kRowHeight), false);
}

void SoloBattleLayer::moreFightNum(engine::Ref* /*sender*/, unsigned /*event*/) {
    SoloPassData* solo = getSoloPassData();
    if (solo->getFightNum() >= solo->getTotalNum()) {
        return;  // the fights are full
    }
    // Signed on purpose: 2 allowed and 3 bought gives -1 and leads to the refusal, where an
    // unsigned difference would look like purchases left.
    const int32_t left = solo::purchasesAllowed() - static_cast<int32_t>(solo->getBuyNum());
    if (left > 0) {
        SoloFightBuyLayer::showSoloFightBuyLayer();
    } else {
        notifymanager::instance()->showMsgErrorCode(kNoPurchaseLeft, nullptr, notifymanager::Notify2, 0.0f);
    }
}

// Serves both buttons of one selector and tells them apart by the sender's tag. A sender that is
// no node has tag 0 and matches neither. Nothing happens unless the main frame is present.
void SoloBattleLayer::clickClose(engine::Ref* sender, unsigned /*event*/) {
    const int tag = solo::tagOf(sender);
    engine::EngineLog::log("%d", tag);
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    if (tag == kBackTag) {
        // Back leads to "CopyFunEnum" for enter type 0 and to the task panel for any other type.
        if (_enterType == 0) {
            frame.switchTo("CopyFunEnum", false);
            return;
        }
        frame.switchTo("TaskPanel", false);
        frame.showFramed();
        // Looked up only after the switch, since the panel may not exist before it. The panel type
        // is lowered by one for click, so type 3 becomes click(2).
        if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
            tasks->click(TaskManager::instance()->getPanelType() - 1);
        }
    } else if (tag == kRankTag) {
        frame.switchTo("SoloRankLayer", false);
    }
}

engine::Size SoloBattleLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned SoloBattleLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    SoloPassData* solo = getSoloPassData();
    // One row beyond the unlocked ones, capped at the number of stages: 4 unlocked of 20 gives 5
    // rows, 20 of 20 gives 20. The max keeps a negative count from turning into a huge size_t.
    const size_t listed = static_cast<size_t>(std::max(0, solo->getMapUnLockSize())) + 1;
    return static_cast<unsigned>(std::min(solo->getMapCount(), listed));
}

// A cell holds a ChoosePasscellInLayer, which in turn holds the SoloBattleCell. Both are made only
// when the cell lacks them, so a reused cell just gets new content. If either cannot be made, the
// cell is returned without a filled row, never as null on that account.
engine::TableViewCell* SoloBattleLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(kWrapperTag));
    if (wrapper == nullptr) {
        wrapper = ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>();
        if (wrapper == nullptr) {
            return cell;
        }
        wrapper->setPosition(0.0f, -10.0f);
        wrapper->setTag(kWrapperTag);
        cell->addChild(wrapper);
    }
    auto* row = dynamic_cast<SoloBattleCell*>(wrapper->getContent());
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<SoloBattleCell>();
        if (row == nullptr) {
            return cell;
        }
        row->setTag(kRowTag);
        wrapper->setAniCell(row);
    }
    row->updateLayer(idx);
    // Set on both paths, because a reused wrapper may still carry the delay of an earlier row.
    if (_firstEnter) {
        wrapper->setFirstEnter(true, _firstEnterDelay + static_cast<float>(idx) * kRowDelay);
    } else {
        wrapper->setFirstEnter(false, 0.0f);
    }
    return cell;
}

// Ignores the tap while the function is forbidden, when the cell has no row, and when the stage is
// locked, as the extra last row usually is.
void SoloBattleLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    taskControlManager* forbid = taskControlManager::instance();
    if (forbid->getForbidAllFuncDataById(kSoloFunction) ||
        forbid->getForbidSingleFuncDataById(kSoloFunction)) {
        return;
    }
    auto* wrapper =
        cell != nullptr ? dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(kWrapperTag)) : nullptr;
    auto* row = wrapper != nullptr ? dynamic_cast<SoloBattleCell*>(wrapper->getContent()) : nullptr;
    if (row == nullptr) {
        return;
    }
    SoloPassData* solo = getSoloPassData();
    const SoloMapInfo* stage = solo->getMapInfoById(row->getMapId());
    if (stage != nullptr && stage->unlocked) {
        // Stored before the popup opens, since its fight button reads this value to choose the
        // panel name.
        solo->setEnterSoloBatterType(1);
        SoloBattleEnter::showSoloBattleEnter(row->getMapId());
    }
}
