/*
 * Shows a running search as a clock, a scrolling log and a notice board, all read from
 * XunBaoManager. The layout loader binds the marker nodes first, then onCreate builds the notice
 * and the table over them. While the panel is on stage, a one-second timer redraws the clock and
 * two store signals reload the log or remove the panel. The table pulls its rows through the data
 * source methods, each row being a reused cell that holds one XunBaoDoingCell.
 */
#include "XunBaoDoing.h"

#include <cstdio>

#include "ActivityDrawing.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "XunBaoDoingCell.h"
#include "XunBaoDrawing.h"
#include "XunBaoGiveUp.h"
#include "XunBaoManager.h"
#include "XunBaoNotice.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

using xunbao::buildAt;

using activity::tagOf;

}  // namespace

XunBaoDoing::XunBaoDoing()
    : _members{"XunBaoDoing.cpp",
               {
                   ZOV_MEMBER("m_pAdjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_pTableLayer", _tableLayer),
                   ZOV_MEMBER("m_pTimeLabel", _timeLabel),
               }} {}

// Gives back the two references that onCreate took with setRetained.
XunBaoDoing::~XunBaoDoing() {
    ui::releaseRetained(_notice);
    ui::releaseRetained(_table);
}

// Names missing from _members, or meant for another target, fall through to the base class.
bool XunBaoDoing::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoDoing::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoDoing::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XunBaoDoing::onCreate() {
    CCBIPanel::onCreate();
    ui::setRetained(_notice, buildAt<XunBaoNotice>(this, _adjustLayer));
    const engine::Size size = _tableLayer != nullptr ? _tableLayer->getContentSize() : engine::Size();
    engine::TableView* table = engine::TableView::create(this, size);
    // Leaving here keeps _table null, which refreshView tests before it reloads.
    if (table == nullptr) {
        return;
    }
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    if (_tableLayer != nullptr) {
        table->setPosition(_tableLayer->getPosition());
    }
    addChild(table);
    ui::setRetained(_table, table);
}

void XunBaoDoing::onEnter() {
    CCBIPanel::onEnter();
    _text = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    // The search is over: the store asks for the new state, this panel goes.
    _ended = XunBaoManager::signals().searchEnded.connect([this] { removeFromParent(); });
    // The scheduled call first fires after a second, so the clock is drawn once by hand to avoid
    // showing the layout's text until then.
    showTime();
    schedule(&XunBaoDoing::showTime, 1.0f);
    refreshView();
}

void XunBaoDoing::onExit() {
    unschedule(&XunBaoDoing::showTime);
    _text.disconnect();
    _ended.disconnect();
    CCBIPanel::onExit();
}

// 3725 gives 01:02:05 and 360000 gives 100:00:00. Even the largest int needs only six hour digits,
// so 32 bytes are enough.
std::string XunBaoDoing::clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void XunBaoDoing::showTime(float /*dt*/) {
    ui::setText(_timeLabel, clockText(XunBaoManager::instance()->getSearchColdDown()));
}

void XunBaoDoing::refreshView() {
    if (_table == nullptr) {
        return;
    }
    _table->reloadData();
    // With rows 50 high, six lines take 300. Offset 0 brings the last row into view, and it must
    // follow reloadData, which lays the rows out anew.
    if (XunBaoManager::instance()->getSearchStrData().size() >= kScrollFrom) {
        _table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    }
}

void XunBaoDoing::press(int tag) {
    if (tag == 1) {
        removeFromParentAndCleanup(true);
    } else if (tag == 2) {
        XunBaoGiveUp* popup = ZovGuiManager::createPanelOnly<XunBaoGiveUp>();
        if (popup != nullptr) {
            // The popup retains this panel until it is destroyed or given another one, so the
            // panel can outlive its own removal from the stage.
            popup->setClosePanel(this);
            activity::showOnTop(popup);
        }
    }
}

void XunBaoDoing::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

engine::Size XunBaoDoing::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned XunBaoDoing::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(XunBaoManager::instance()->getSearchStrData().size());
}

// A cell from the queue already carries its row and only gets a new index and text. A new cell
// gets a row tagged kRowTag, which is how the lookup below finds it again. If the row could not be
// built, the cell is returned blank.
engine::TableViewCell* XunBaoDoing::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (XunBaoDoingCell* row = ZovGuiManager::createPanelOnly<XunBaoDoingCell>()) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    if (auto* row = dynamic_cast<XunBaoDoingCell*>(cell->getChildByTag(kRowTag))) {
        // The index has to be set before refreshView, which uses it to pick the log line.
        row->setIndex(static_cast<int>(idx));
        row->refreshView();
        row->setContentSize(engine::Size());
    }
    return cell;
}
