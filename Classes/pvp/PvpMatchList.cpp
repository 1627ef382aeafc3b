/*
 * Lists arena opponents and battle reports in one table and counts down the wait until the next
 * challenge. onCreate sends both requests; the PvpMatchManager store holds the answers, and its
 * signals, connected from onEnter to onExit, redraw the view. _mode decides what the table
 * callbacks give back, so it is set before each reload. The countdown runs on a one-second timer
 * and writes the remaining time back to the store. Touches come in through the table: one on an
 * opponent opens the battle panel, a tap on a report goes to its row.
 */
#include "PvpMatchList.h"

#include <cstdio>
#include <vector>

#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "ListTouchTable.h"
#include "MainFrame.h"
#include "PvpCmds.h"
#include "PvpHintLayer.h"
#include "PvpMatchListCell.h"
#include "PvpMatchManager.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

namespace {

constexpr float kCellWidth = 547.0f;
constexpr float kOpponentHeight = 96.0f;
constexpr float kReportHeight = 154.0f;
constexpr const char* kMatchTabNormal = "jjcTZ_xuanzeduishou_an.png";
constexpr const char* kMatchTabPressed = "jjcTZ_xuanzeduishou_liang.png";
constexpr const char* kReportTabNormal = "jjcTZ_zhandoujilu.png";
constexpr const char* kReportTabPressed = "jjcTZ_zhandoujilu_liang.png";

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

}  // namespace

PvpMatchList::PvpMatchList()
    : _members{"pvpmatchlist",
               {ZOV_MEMBER("loadDataTip", _loadDataTip), ZOV_MEMBER("bkglayer", _bkgLayer),
                ZOV_MEMBER("chooseUserLayer", _chooseUserLayer), ZOV_MEMBER("adjustLayer1", _adjustLayers[0]),
                ZOV_MEMBER("adjustLayer2", _adjustLayers[1]), ZOV_MEMBER("adjustLayer3", _adjustLayers[2]),
                ZOV_MEMBER("adjustLayer4", _adjustLayers[3]), ZOV_MEMBER("adjustLayer5", _adjustLayers[4]),
                ZOV_MEMBER("adjustLayer6", _adjustLayers[5]), ZOV_MEMBER("leftCountLabel", _leftCountLabel),
                ZOV_MEMBER("leftTimeLabel", _leftTimeLabel), ZOV_MEMBER("m_pMyFPLabel", _myFPLabel),
                ZOV_MEMBER("m_pMyRankLabel", _myRankLabel), ZOV_MEMBER("m_pCDBtnNode", _cdBtnNode),
                ZOV_MEMBER("downLayer", _downLayer), ZOV_MEMBER("matchReportLayer", _matchReportLayer),
                ZOV_MEMBER("buttonSprite0", _buttonSprite0), ZOV_MEMBER("buttonSprite1", _buttonSprite1)}} {}

PvpMatchList::~PvpMatchList() {
    if (_table != nullptr) {
        // The layer may still show the table: it must not call back here.
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        ui::releaseRetained(_table);
    }
    ui::releaseRetained(_matchTab);
    ui::releaseRetained(_reportTab);
}

bool PvpMatchList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpMatchList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpMatchList::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpMatchList::onCreate() {
    CCBIPanel::onCreate();
    initBtns();
    // Sent when the panel is created, not on each entry; a later entry draws what the store holds.
    send(pvp::reqMatchPlayer(pvp::kFetchOpponents));
    send(pvp::reqPvpLog());
    setShown(_loadDataTip, true);
    // The table's layer stays hidden behind the loading tip until the first answer calls
    // loadDataFinish.
    setShown(_matchReportLayer, false);
}

void PvpMatchList::onEnter() {
    CCBIPanel::onEnter();
    PvpMatchManager::Signals& match = PvpMatchManager::signals();
    _opponents = match.opponentsChanged.connect([this] {
        // Redraw first, then reveal, so the table is already filled when its layer appears.
        refreshView();
        loadDataFinish();
    });
    _reports = match.reportsChanged.connect([this] {
        refreshView();
        loadDataFinish();
    });
    // A cooldown change alone does not end the loading state, as it brings no rows.
    _coldTime = match.coldTimeChanged.connect([this] { refreshView(); });
    // Draws what the store already holds, since the signals report only later changes.
    refreshView();
}

void PvpMatchList::onExit() {
    _opponents.disconnect();
    _reports.disconnect();
    _coldTime.disconnect();
    // The timer calls into this panel, so it stops when the panel leaves the screen; refreshView
    // can start it again on return.
    unschedule(&PvpMatchList::updataTimeLeft);
    CCBIPanel::onExit();
}

void PvpMatchList::initBtns() {
    if (_buttonSprite0 == nullptr || _buttonSprite1 == nullptr || _buttonSprite1->getParent() == nullptr ||
        _matchTab != nullptr) {
        return;
    }
    CoverBtn* match = CoverBtn::create();
    CoverBtn* report = CoverBtn::create();
    if (match == nullptr || report == nullptr) {
        return;
    }
    match->init(2, kMatchTabNormal, kMatchTabPressed);
    match->setClickType(kOpponents);
    report->init(1, kReportTabNormal, kReportTabPressed);
    report->setClickType(kReports);
    match->setPressState();
    report->setNormalState();
    // Positions are taken from the two sprites, but both tabs go under _buttonSprite1's parent, so
    // the sprites need a common parent for the places to match.
    match->setPosition(_buttonSprite0->getPosition());
    report->setPosition(_buttonSprite1->getPosition());
    match->setMyDelegate(this);
    report->setMyDelegate(this);
    _buttonSprite1->getParent()->addChild(match);
    _buttonSprite1->getParent()->addChild(report);
    ui::setRetained(_matchTab, match);
    ui::setRetained(_reportTab, report);
    // The sprites only marked the places; they are hidden once the tabs stand there.
    setShown(_buttonSprite0, false);
    setShown(_buttonSprite1, false);
}

void PvpMatchList::refreshView() {
    PvpMatchManager* match = PvpMatchManager::instance();
    match->setInPvpMatch(true);
    // Without a match reply the count and the countdown are left as they are.
    if (const Cmd::stRetMatchPlayer* reply = match->getMatchPlayerInfo()) {
        if (_leftCountLabel != nullptr) {
            _leftCountLabel->setString(std::to_string(reply->challengesLeft));
        }
        startTimeLeft(static_cast<int>(match->getColdLeftTime()));
    }
    // Every refresh returns to the opponents tab, whichever signal caused it.
    _mode = kOpponents;
    initReportLayer();
    switchToChooseUserLayer();
    if (_myFPLabel != nullptr) {
        _myFPLabel->setString(std::to_string(CardTeamManager::instance()->getFightingCapacityWith(0)));
    }
    if (_myRankLabel != nullptr) {
        const int rank = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getRank() : 0;
        _myRankLabel->setString(std::to_string(rank));
    }
}

void PvpMatchList::loadDataFinish() {
    setShown(_loadDataTip, false);
    setShown(_matchReportLayer, true);
}

void PvpMatchList::initReportLayer() {
    // The table is made once, on first need, and serves both tabs; later calls only reload it. The
    // reload asks the callbacks below for counts, sizes and cells, which follow _mode.
    if (_table == nullptr && _matchReportLayer != nullptr) {
        auto* table = ListTouchTable<PvpMatchList>::create(this, _matchReportLayer->getContentSize());
        table->setDirection(engine::ScrollView::VERTICAL);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->setTableDelegate(this);
        _matchReportLayer->addChild(table);
        // Retained besides the layer's own hold, so the destructor can still clear the table's
        // callbacks.
        ui::setRetained(_table, static_cast<engine::TableView*>(table));
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void PvpMatchList::switchToChooseUserLayer() {
    // Must come before initReportLayer, whose reload already reads the mode.
    _mode = kOpponents;
    initReportLayer();
    if (_matchTab != nullptr && _reportTab != nullptr) {
        // The chosen tab also gets the pressed picture as its normal image, so it keeps looking
        // chosen when the button falls back to its normal state.
        _matchTab->updateNormalImg(kMatchTabPressed);
        _reportTab->updateNormalImg(kReportTabNormal);
        _matchTab->setPressState();
        _reportTab->setNormalState();
    }
    setShown(_chooseUserLayer, false);
    // _downLayer belongs to the opponents tab alone; switchToMatchReportLayer hides it.
    setShown(_downLayer, true);
}

void PvpMatchList::switchToMatchReportLayer() {
    _mode = kReports;
    initReportLayer();
    if (_matchTab != nullptr && _reportTab != nullptr) {
        _matchTab->updateNormalImg(kMatchTabNormal);
        _reportTab->updateNormalImg(kReportTabPressed);
        _matchTab->setNormalState();
        _reportTab->setPressState();
    }
    setShown(_chooseUserLayer, false);
    setShown(_downLayer, false);
}

void PvpMatchList::click(int tab) {
    CoverBtnDelegate::click(tab);
    if (_matchTab == nullptr || _reportTab == nullptr) {
        return;
    }
    if (tab == kOpponents) {
        _matchTab->setPressState();
        _reportTab->setNormalState();
        switchToChooseUserLayer();
        return;
    }
    _reportTab->setPressState();
    _matchTab->setNormalState();
    if (tab == kReports) {
        switchToMatchReportLayer();
    }
}

void PvpMatchList::cellTouchDown(int index) {
    // The choice is stored before the switch, so the battle panel can find it when it opens.
    PvpMatchManager::instance()->setCurrentPlayer(index);
    ui::mainFrame().switchTo("PvpMatchListBattle", true);
}

void PvpMatchList::startTimeLeft(int seconds) {
    _countdown = seconds;
    // The first step runs at once, so the label is right without a second's delay. From 65 it
    // shows 00:01:05 and leaves 64 for the timer. A start value of 0 goes straight to the ready
    // text and needs no timer.
    updataTimeLeft(0.0f);
    unschedule(&PvpMatchList::updataTimeLeft);
    if (seconds > 0) {
        schedule(&PvpMatchList::updataTimeLeft, 1.0f);
    }
}

void PvpMatchList::updataTimeLeft(float /*dt*/) {
    showTimeLabel();
    // The label shows the value before it is lowered. From 2, the steps show 2, then 1, and the
    // third, two seconds after the start, puts in the ready text.
    if (_countdown > 0) {
        --_countdown;
        // Written back so that a later refreshView goes on from the time left.
        PvpMatchManager::instance()->setColdLeftTime(static_cast<uint32_t>(_countdown));
        return;
    }
    // At zero the timer ends itself; the ready text replaces the red 00:00:00 that showTimeLabel
    // has just written.
    unschedule(&PvpMatchList::updataTimeLeft);
    if (_leftTimeLabel != nullptr) {
        _leftTimeLabel->setString("(可以进行挑战)");
        _leftTimeLabel->setColor(engine::Color3B(0, 255, 0));
    }
    setShown(_cdBtnNode, false);
}

void PvpMatchList::showTimeLabel() {
    const int s = _countdown;
    char text[1024];
    // Hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, then 125 / 60 = 2, and a rest of 5,
    // shown as 01:02:05.
    std::snprintf(text, sizeof text, "(%02d:%02d:%02d后可以进行挑战)", s / 3600, s % 3600 / 60, s % 60);
    if (_leftTimeLabel != nullptr) {
        _leftTimeLabel->setString(text);
        _leftTimeLabel->setColor(engine::Color3B(255, 0, 0));
    }
    const Cmd::stRetMatchPlayer* reply = PvpMatchManager::instance()->getMatchPlayerInfo();
    // The cooldown button is only offered while a reply is known and challenges are left.
    setShown(_cdBtnNode, reply != nullptr && reply->challengesLeft != 0);
}

void PvpMatchList::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kRefreshTag:
            PvpHintLayer::showPvpHintLayer(PvpMatchManager::instance()->getFreeRefreshCount() != 0
                                               ? PvpHintLayer::kFreeRefresh
                                               : PvpHintLayer::kPaidRefresh,
                                           0);
            break;
        case kClearCooldownTag:
            if (_countdown > 0) {
                PvpHintLayer::showPvpHintLayer(PvpHintLayer::kClearCooldown, 0);
            }
            break;
        case kBackTag:
            ui::mainFrame().switchTo("PvpMain", false);
            break;
        default:
            break;
    }
}

Panel* PvpMatchList::getRow(unsigned index) const {
    engine::TableViewCell* cell = _table != nullptr ? _table->cellAtIndex(index) : nullptr;
    // Finds the row by the tag tableCellAtIndex gave it; null when the table has no cell for the
    // index.
    return cell != nullptr ? dynamic_cast<Panel*>(cell->getChildByTag(kRowTag)) : nullptr;
}

void PvpMatchList::touchBegan() {
    _touched = true;
}

void PvpMatchList::touchMoved() {
    // A move means the finger is dragging, so touchEnded no longer passes the touch to a report
    // row.
    _touched = false;
}

void PvpMatchList::touchEnded(engine::TableViewCell* cell, const engine::Vec2& location) {
    if (cell != nullptr) {
        if (_mode == kOpponents) {
            cellTouchDown(static_cast<int>(cell->getIdx()));
        } else if (_mode == kReports && _touched) {
            if (auto* row = dynamic_cast<PvpMatchListCellReport*>(cell->getChildByTag(kRowTag))) {
                // headerTouched receives the point in the row's own coordinates.
                row->headerTouched(row->convertToNodeSpace(location));
            }
        }
    }
    _touched = false;
}

engine::Size PvpMatchList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/) {
    // Opponent rows are 96 high and report rows 154, so a tab change needs a reload to get the new
    // heights.
    return engine::Size(kCellWidth, _mode == kOpponents ? kOpponentHeight : kReportHeight);
}

unsigned PvpMatchList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    PvpMatchManager* match = PvpMatchManager::instance();
    if (_mode == kOpponents) {
        const Cmd::stRetMatchPlayer* reply = match->getMatchPlayerInfo();
        if (reply == nullptr) {
            // Before the reply a full set of rows is laid out.
            return Cmd::stRetMatchPlayer::kPlayers;
        }
        unsigned n = 0;
        for (const Cmd::stPvpMatchData& player : reply->players) {
            // Only filled slots count: charIds 7, 9 and 0 give two rows.
            n += player.charId != 0 ? 1 : 0;
        }
        return n;
    }
    if (_mode == kReports) {
        return static_cast<unsigned>(match->getPvpLogData().size());
    }
    return 0;
}

engine::TableViewCell* PvpMatchList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell may hold the other tab's row: every cell is made anew.
    if (engine::TableViewCell* old = table->dequeueCell()) {
        old->removeFromParent();
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (_mode == kOpponents) {
        if (auto* row = ZovGuiManager::createPanelOnly<PvpMatchListCell>()) {
            row->setPosition(engine::Vec2(0.0f, 0.0f));
            // touchEnded and getRow find the row by this tag.
            row->setTag(kRowTag);
            cell->addChild(row);
            row->update(static_cast<int>(idx));
        }
    } else if (_mode == kReports) {
        if (auto* row = ZovGuiManager::createPanelOnly<PvpMatchListCellReport>()) {
            row->setPosition(engine::Vec2(0.0f, 0.0f));
            row->setTag(kRowTag);
            cell->addChild(row);
            row->initLayer(static_cast<int>(idx));
        }
    }
    return cell;
}
