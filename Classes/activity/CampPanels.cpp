/*
 * Drives the camp hub and its bun-eating game from opening to reward. The game runs in phases:
 * resetGame locks it and asks for the meal state, updateLayerInfo unlocks the start, press plays a
 * countdown whose end starts the clock, taps count buns until countDown reaches zero, and the end
 * of the closing animation sends the result. Taps speed up the scheduler shared with the rest of
 * the app, so timeUp and onExit set its time scale back to 1. The reward screen draws the figures
 * handed to its initView.
 */
#include "CampPanels.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampCmds.h"
#include "CampXingBu.h"
#include "CityCmds.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainServices.h"
#include "RewardBtn.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "UiServices.h"
#include "VarType.h"
#include "XunBaoManager.h"
#include "XunBaoPanels.h"
#include "ZovGuiManager.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "newmassive.pb.h"

namespace {

using activity::tagOf;

// These are compared with the stored camp tab and with the index of the touched button, so the
// three numberings must agree.
constexpr int kHuntTab = 0;
constexpr int kBunsTab = 1;
constexpr int kPenaltyTab = 2;

void sendMealStateRequest() {
    Cmd::stReqChiBaoZiTime request{};
    request.byCmd = Cmd::stReqChiBaoZiTime::CMD;
    request.byParam = Cmd::stReqChiBaoZiTime::PARA;
    CmdHandler::instance()->sendcmd(&request, static_cast<int>(sizeof(request)));
}

// The pieces of a "a,b,c" text of `global_timemain`, as they stand.
std::vector<std::string> timePieces(unsigned int row) {
    std::vector<std::string> pieces;
    const std::string& text = tbx::global_timemain(row).time();
    size_t from = 0;
    // The test is <= and not <, so that the end of the text still yields a piece: "12," gives "12"
    // and "", and an empty text gives one empty piece.
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) {
            break;
        }
        // Stepping past the comma can land exactly on the text's size; substr allows that and
        // returns an empty string.
        from = comma + 1;
    }
    return pieces;
}

// An index past the end gives an empty text, which number() reads as 0, so a short row counts as
// zeros and is not read out of range.
std::string piece(const std::vector<std::string>& pieces, size_t i) {
    return i < pieces.size() ? pieces[i] : std::string();
}

int number(const std::string& text) {
    // Base 10 is fixed, so "08" is 8 and not a broken octal; a text without leading digits gives
    // 0.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int minuteOfDay(unsigned int row) {
    const std::vector<std::string> pieces = timePieces(row);
    // "12,30" gives 60 * 12 + 30 = 750; a third piece is ignored.
    return 60 * number(piece(pieces, 0)) + number(piece(pieces, 1));
}

// "%s:%s<tail>" of a row's hour and minute texts; data, never a format.
std::string clockOf(unsigned int row, const char* tail) {
    const std::vector<std::string> pieces = timePieces(row);
    // The pieces are joined as texts, so a leading zero survives: "12,05" with the tail ":00"
    // gives "12:05:00".
    return piece(pieces, 0) + ":" + piece(pieces, 1) + tail;
}

AnimateNode* animation(const char* file) {
    AnimateNode* node = AnimateActionManager::instance()->createAnimateNode(file);
    if (node == nullptr) {
        // No such file: a bare node in its place, so the game still runs.
        node =
            AnimateActionManager::instance()->createAniNode(nullptr, AnimateNode::msClassTypeName, nullptr);
    }
    if (node != nullptr) {
        // The nodes are kept in members and played again and again, so they must not remove
        // themselves when a timeline ends.
        node->setAnimateAutoRemove(false);
    }
    return node;
}

void play(AnimateNode* node, const char* timeline) {
    if (node != nullptr) {
        node->runAnimate(timeline, 0.0f);
    }
}

GameMainUi* mainFrame() {
    // Looked up afresh on each call, not kept, and callers test the result for null before use.
    return ZovGuiManager::getPanel<GameMainUi>();
}

}  // namespace

// --- CampPanel ---------------------------------------------------------------------

CampPanel::CampPanel()
    : _members{"CampPanel.cpp",
               {
                   ZOV_MEMBER("m_pXunBaoLayer", _xunBaoLayer),
                   ZOV_MEMBER("m_pChiBaoZiLayer", _chiBaoZiLayer),
                   ZOV_MEMBER("m_pXingBuLayer", _xingBuLayer),
                   ZOV_MEMBER("upLayer", _upLayer),
                   ZOV_MEMBER("m_pTitleSp", _titleSp),
               }} {}

CampPanel::~CampPanel() {
    // Closing a tab panel on screen does not drop the slot's own reference; it goes here, or when
    // tabPanel puts a new panel in the slot.
    for (Panel** slot : {&_chiBaoZi, &_xunBaoMain, &_xunBaoDoing, &_xunBaoReward, &_xingBu}) {
        ui::releaseRetained(*slot);
    }
    ui::releaseRetained(_table);
}

bool CampPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampPanel::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampPanel::onCreate() {
    CCBIPanel::onCreate();
    // `_upLayer` is bound from the layout, so it can be missing. The hub then works without tab
    // buttons.
    if (_upLayer == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _upLayer->getContentSize());
    if (table == nullptr) {
        return;
    }
    table->setTableDelegate(this);
    table->setPosition(_upLayer->getPosition());
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    if (engine::Node* parent = _upLayer->getParent()) {
        // The table becomes a sibling of the layer, so the layer's position can be used for it
        // unchanged.
        parent->addChild(table);
    }
    ui::setRetained(_table, table);
}

void CampPanel::onEnter() {
    CCBIPanel::onEnter();
    // A change of the can-eat flag redraws just the buttons and the bun tab, while the two hunt
    // and penalty signals redraw the whole hub.
    _canEat = gamedata::canEatChanged().connect([this] { updataRewardBtn(); });
    _searchText = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    _penalty = XunBaoManager::signals().penaltyChanged.connect([this] { refreshView(); });
    sendMealStateRequest();
    CmdHandler::instance()->send_protomsg(newmassive::ReqPenaltyList());
    refreshView();
}

void CampPanel::onExit() {
    // Paired with onEnter: a hub that is entered twice without this would stay reachable through
    // signals while off screen.
    _canEat.disconnect();
    _searchText.disconnect();
    _penalty.disconnect();
    CCBIPanel::onExit();
}

Panel* CampPanel::getTabPanel(const std::string& className) const {
    for (Panel* panel : {_chiBaoZi, _xunBaoMain, _xunBaoDoing, _xunBaoReward, _xingBu}) {
        // The slots start out null and are filled as tabs are opened, so a tab not yet visited is
        // not found.
        if (panel != nullptr && panel->getTypeName() == className) {
            return panel;
        }
    }
    return nullptr;
}

Panel* CampPanel::tabPanel(Panel*& slot, const char* className, engine::Node* area, bool registered) {
    // A tab panel that closed itself is built anew.
    if (slot != nullptr && slot->getParent() == area && area != nullptr) {
        return slot;
    }
    // Reached when the slot is empty, when its panel has left `area`, or when `area` is null; in
    // the last case the result is null.
    Panel* panel = registered ? GuiManager::instance()->createPanel(className, false)
                              : ZovGuiManager::createPanelOnly(className);
    if (panel == nullptr || area == nullptr) {
        return nullptr;
    }
    if (panel->getParent() != nullptr && panel->getParent() != area) {
        panel->removeFromParent();
    }
    // A panel that already sits in `area` is not added a second time.
    if (panel->getParent() == nullptr) {
        area->addChild(panel);
    }
    ui::setRetained(slot, panel);
    return panel;
}

void CampPanel::setTitle(const char* frame) {
    ui::showFrame(_titleSp, frame);
}

void CampPanel::refreshView() {
    refreshTableView();
}

void CampPanel::refreshTableView() {
    ui::setShown(_xunBaoLayer, false);
    ui::setShown(_chiBaoZiLayer, false);
    ui::setShown(_xingBuLayer, false);
    // Runs before the switch, so the button row follows the stored tab even when the tab's own
    // panel cannot be built.
    updataRewardBtn();
    switch (XunBaoManager::instance()->getYingDiType()) {
        case kHuntTab:
            setTitle("xunbao_xunbaodui_title2.png");
            refreshXunbaoLayer();
            ui::setShown(_xunBaoLayer, true);
            break;
        case kBunsTab:
            setTitle("baozipu_camp_title.png");
            tabPanel(_chiBaoZi, CampChiBaoZi::msClassTypeName, _chiBaoZiLayer, false);
            ui::setShown(_chiBaoZiLayer, true);
            break;
        case kPenaltyTab:
            setTitle("XingBu_title.png");
            if (Panel* boss = tabPanel(_xingBu, CampXingBu::msClassTypeName, _xingBuLayer, true)) {
                ui::setShown(_xingBuLayer, true);
                boss->refreshView();
            } else {
                // The area is shown even without its panel, so the title and the visible area
                // still agree.
                ui::setShown(_xingBuLayer, true);
            }
            break;
        default:
            break;
    }
}

void CampPanel::refreshXunbaoLayer() {
    // The three hunt panels share one area; hiding them all first leaves the one that fits the
    // search state.
    for (Panel* panel : {_xunBaoMain, _xunBaoDoing, _xunBaoReward}) {
        ui::setShown(panel, false);
    }
    XunBaoManager* hunt = XunBaoManager::instance();
    if (hunt->getSearchState() == XunBaoManager::kSearching) {
        if (Panel* doing = tabPanel(_xunBaoDoing, XunBaoDoing::msClassTypeName, _xunBaoLayer, false)) {
            doing->setVisible(true);
            doing->refreshView();
        }
    }
    if (hunt->getSearchState() == XunBaoManager::kNoSearch) {
        if (Panel* main = tabPanel(_xunBaoMain, XunBaoMain::msClassTypeName, _xunBaoLayer, false)) {
            main->setVisible(true);
            main->refreshView();
        }
    }
    if (hunt->getSearchState() == XunBaoManager::kRewardWaits) {
        Panel* reward = tabPanel(_xunBaoReward, XunBaoRewardGet::msClassTypeName, _xunBaoLayer, true);
        // Sent whether or not the panel could be built, since the request does not depend on it.
        CmdHandler::instance()->send_protomsg(massive::ReqSearchRewardInfo());
        if (reward != nullptr) {
            reward->setVisible(true);
            reward->refreshView();
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CampPanel::updataRewardBtn() {
    if (_table != nullptr) {
        _table->reloadData();
    }
    // Null until the bun tab has been opened once; until then only the buttons are redrawn.
    if (_chiBaoZi != nullptr) {
        _chiBaoZi->refreshView();
    }
}

void CampPanel::touchTab(int t) {
    const int current = XunBaoManager::instance()->getYingDiType();
    SceneMainCharacter* player = SceneMainCharacter::instance();
    if (t == kBunsTab) {
        // A locked tab returns before anything is stored, so the hub stays on its old tab.
        if (!player->funUnlockWithNotice(UNLOCK_EAT_BUNS)) {
            return;
        }
        tabPanel(_chiBaoZi, CampChiBaoZi::msClassTypeName, _chiBaoZiLayer, false);
    }
    if (t == kPenaltyTab && !player->funUnlockWithNotice(UNLOCK_PENALTY_BOSS)) {
        return;
    }
    if (t == current) {
        return;
    }
    // The tab must be stored before the redraws below, because they read it back from
    // XunBaoManager.
    XunBaoManager::instance()->setYingDiType(t);
    if (_table != nullptr) {
        _table->reloadData();
    }
    refreshTableView();
}

engine::Size CampPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellSide, kCellSide);
}

unsigned CampPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return kTabs;
}

engine::TableViewCell* CampPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (RewardBtn* button = ZovGuiManager::createPanelOnly<RewardBtn>()) {
            button->setTag(kButtonTag);
            cell->addChild(button);
        }
    }
    // If the button could not be made, the cell has no child with this tag; the cast then gives
    // null and the cell stays blank.
    if (auto* button = dynamic_cast<RewardBtn*>(cell->getChildByTag(kButtonTag))) {
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo(1);
    }
    return cell;
}

void CampPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    auto* button = cell != nullptr ? dynamic_cast<RewardBtn*>(cell->getChildByTag(kButtonTag)) : nullptr;
    if (button != nullptr) {
        // The index comes from the button and not from the cell, as it was set for the cell's
        // latest use.
        touchTab(button->getIndex());
    }
}

void CampPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        removeFromParentAndCleanup(true);
    }
}

// --- CampChiBaoZi --------------------------------------------------------------------

CampChiBaoZi::CampChiBaoZi()
    : _members{"CampChiBaoZi.cpp",
               {
                   ZOV_MEMBER("m_pNotTime", _notTime),
                   ZOV_MEMBER("m_pStartEat", _startEat),
               }} {}

bool CampChiBaoZi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampChiBaoZi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampChiBaoZi::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampChiBaoZi::onEnter() {
    CCBIPanel::onEnter();
    // The hub sends this request when it is entered; asking here as well covers a tab that is
    // built later, by a touch.
    sendMealStateRequest();
    refreshView();
}

void CampChiBaoZi::refreshView() {
    const bool open = gamedata::instance()->getCanEat();
    ui::setShown(_notTime, !open);
    ui::setShown(_startEat, open);
}

void CampChiBaoZi::press(int tag) {
    if (tag != 1) {
        return;
    }
    // The game screen is switched in before the hub leaves. Without a main frame the hub is still
    // removed.
    if (GameMainUi* frame = mainFrame()) {
        frame->mainUISwitchToWithName(EatBunsLayer::msClassTypeName, true);
    }
    if (CampPanel* hub = ZovGuiManager::getPanel<CampPanel>()) {
        hub->removeFromParent();
    }
}

void CampChiBaoZi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

// --- EatBunsLayer ----------------------------------------------------------------------

EatBunsLayer::EatBunsLayer()
    : _members{"EatBunsLayer.cpp",
               {
                   ZOV_MEMBER("userMaxEatLabel", _userMaxEat),
                   ZOV_MEMBER("CityMaxEatLabel", _cityMaxEat),
                   ZOV_MEMBER("m_pUserCurrentEatLabel", _currentEat),
                   ZOV_MEMBER("m_pUserCurrentEatLabelTitle", _currentEatTitle),
                   ZOV_MEMBER("m_pUserLeftTimeLabel", _leftTime),
                   ZOV_MEMBER("m_pUserLeftTimeLabelTitle", _leftTimeTitle),
                   ZOV_MEMBER("m_pFristTimeLabel", _firstTime),
                   ZOV_MEMBER("m_pSecondTimeLabel", _secondTime),
                   ZOV_MEMBER("m_pNextBeginTimeLabel", _nextBegin),
                   ZOV_MEMBER("m_pNextEndTimeLabel", _nextEnd),
                   ZOV_MEMBER("progressBarTmp", _progressTmp),
                   ZOV_MEMBER("m_pProgressBarNode", _progressNode),
                   ZOV_MEMBER("leftBtnNode", _leftBtnNode),
                   ZOV_MEMBER("RightBtnNode", _rightBtnNode),
                   ZOV_MEMBER("EatBunAnimateNode", _eatAnimateNode),
                   ZOV_MEMBER("BunAnimateNode", _bunAnimateNode),
                   ZOV_MEMBER("m_pEndLayer", _endLayer),
                   ZOV_MEMBER("m_pStarBtn", _startBtn),
                   ZOV_MEMBER("m_pCloseBtn", _closeBtn),
               }} {}

EatBunsLayer::~EatBunsLayer() {
    // onExit has normally dropped the countdown already; the rest are references taken in
    // onCreate, which the parent nodes do not release for this panel.
    ui::releaseRetained(_countdown);
    ui::releaseRetained(_progress);
    for (CCExtSprite*& button : _tapButtons) {
        ui::releaseRetained(button);
    }
    ui::releaseRetained(_eater);
    ui::releaseRetained(_bun);
    ui::releaseRetained(_hint);
}

bool EatBunsLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EatBunsLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EatBunsLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

std::array<std::string, 2> EatBunsLayer::nextWindow(int minute) {
    // Both comparisons are strict. With starts at 12:00 (720) and 18:00 (1080), minute 800 gives
    // the second window, while 720, 1080 and 1200 give the first, which after the second start
    // means the next day's.
    const bool second = minuteOfDay(kFirstStartRow) < minute && minute < minuteOfDay(kSecondStartRow);
    const unsigned int start = second ? kSecondStartRow : kFirstStartRow;
    const unsigned int end = second ? kSecondEndRow : kFirstEndRow;
    return {clockOf(start, ":00"), clockOf(end, ":00")};
}

void EatBunsLayer::onCreate() {
    CCBIPanel::onCreate();
    ui::setText(_firstTime, clockOf(kFirstStartRow, " - ") + clockOf(kFirstEndRow, ""));
    ui::setText(_secondTime, clockOf(kSecondStartRow, " - ") + clockOf(kSecondEndRow, ""));
    // The window is chosen by the server's clock: milliseconds become seconds here, and a time of
    // 13:20 becomes minute 800 for nextWindow.
    const uint64_t serverSeconds = GameTime::instance()->GetServerMSTime() / 1000;
    const struct tm day = GameTime::mylocaltime(static_cast<time_t>(serverSeconds));
    const std::array<std::string, 2> next = nextWindow(day.tm_hour * 60 + day.tm_min);
    ui::setText(_nextBegin, next[0]);
    ui::setText(_nextEnd, next[1]);

    if (_progressTmp != nullptr && _progressNode != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_progressTmp)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            // The midpoint at x = 0 and a change rate of 1 in x and 0 in y make the bar grow from
            // left to right at full height.
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setPercentage(0.0f);
            bar->setPosition(0.0f, 0.0f);
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            _progressNode->addChild(bar);
            ui::setRetained(_progress, bar);
        }
    }
    engine::Node* places[2] = {_leftBtnNode, _rightBtnNode};
    for (size_t i = 0; i < _tapButtons.size(); ++i) {
        // The loop index becomes the sprite's id, but ExtSpriteTouchBegin ignores it, so a tap on
        // either button counts the same.
        CCExtSprite* button = CCExtSprite::create("chibaozi_button.png", static_cast<int>(i));
        if (button == nullptr) {
            continue;
        }
        button->setTouchSprite("chibaozi_button1.png");
        button->setDelegate(this);
        // The buttons stay hidden until press(1) starts a round.
        button->setVisible(false);
        if (places[i] != nullptr) {
            places[i]->addChild(button);
        }
        ui::setRetained(_tapButtons[i], button);
    }
    _fullCount = static_cast<int>(tbx::chi_bao_zi_main(kFullCountRow).eatnumlow());
    ui::setRetained(_eater, animation("UI_chibaozi"));
    ui::setRetained(_bun, animation("UI_baozi"));
    ui::setRetained(_hint, animation("UI_chibaozihint"));
    if (_eatAnimateNode != nullptr) {
        if (_eater != nullptr) {
            _eatAnimateNode->addChild(_eater);
        }
        if (_hint != nullptr) {
            _eatAnimateNode->addChild(_hint);
        }
    }
    if (_bunAnimateNode != nullptr && _bun != nullptr) {
        _bunAnimateNode->addChild(_bun);
    }
    // disableEat, called by resetGame below, shows the bun again; the hint stays hidden until
    // countDown brings it up.
    ui::setShown(_bun, false);
    ui::setShown(_hint, false);
    for (engine::Node* node :
         {static_cast<engine::Node*>(_leftTimeTitle), static_cast<engine::Node*>(_leftTime),
          static_cast<engine::Node*>(_currentEat), static_cast<engine::Node*>(_currentEatTitle)}) {
        ui::setShown(node, false);
    }
    // Comes last because it writes to the labels, buttons and animations set up above.
    resetGame();
}

void EatBunsLayer::onEnter() {
    CCBIPanel::onEnter();
    // An interval of 0 runs tick on every frame, which the millisecond clock needs.
    schedule(&EatBunsLayer::tick, 0.0f);
}

void EatBunsLayer::onExit() {
    // The countdown goes first, while this panel is still there for its listener pointer to be
    // cleared.
    dropCountdown();
    unschedule(&EatBunsLayer::tick);
    unschedule(&EatBunsLayer::updateEatBuns);
    // The scale belongs to the director's scheduler and not to this panel; left at 5, it would
    // keep everything else running fast after the game closes.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    CCBIPanel::onExit();
}

void EatBunsLayer::tick(float dt) {
    // The scheduler hands scaled time; the game's clock keeps real time.
    const float scale = engine::Director::getInstance()->getScheduler()->getTimeScale();
    // At scale 2.5 a real frame of 16 ms arrives as 0.04 s, and 0.04 / 2.5 * 1000 gives 16 again.
    // A scale of 0 is replaced by 1 to avoid dividing by it.
    _clockRest += static_cast<double>(dt) / (scale > 0.0f ? scale : 1.0f) * 1000.0;
    const double whole = std::floor(_clockRest);
    _clockMs += static_cast<uint64_t>(whole);
    // The fraction is carried over: two frames of 16.7 ms add 16 and then 17, where plain
    // truncation would lose 0.7 ms each time.
    _clockRest -= whole;
    if (_startPending) {
        _startPending = false;
        // The reference is taken one frame after the start animation has ended, and the return
        // keeps countDown out of that same frame.
        _referenceSecond = _clockMs / 1000;
        _counting = true;
        return;
    }
    countDown();
}

void EatBunsLayer::resetGame() {
    play(_eater, "Untitled Timeline");
    _eaten = 0;
    ui::setText(_currentEat, "0");
    const std::vector<std::string> length = timePieces(kLengthRow);
    // Pieces 1 and 2 are read as minutes and seconds and piece 0 is ignored: "0,1,15" gives 75.
    _secondsLeft = 60 * number(piece(length, 1)) + number(piece(length, 2));
    showLeft();
    _referenceSecond = 0;
    // With this false, countDown does nothing, although tick goes on running every frame.
    _counting = false;
    _startPending = false;
    _reported = false;
    // The game stays locked until updateLayerInfo is called with `canEat` true.
    disableEat();
    sendMealStateRequest();
}

void EatBunsLayer::updateLayerInfo(bool canEat, uint32_t best, uint32_t share) {
    _best = static_cast<int>(best);
    _share = static_cast<int>(share);
    gamedata* session = gamedata::instance();
    // The figures also go into the session, while the copies in this panel are what updateLayer
    // draws.
    session->setSelfMaxEat(_best);
    session->setMoreSeverEat(_share);
    updateLayer();
    if (canEat) {
        enableEat();
    } else {
        disableEat();
    }
}

void EatBunsLayer::updateLayer() {
    ui::setText(_userMaxEat, std::to_string(_best));
    // The share is in hundredths of a percent, and the reward screen's formatter is reused so that
    // both screens show it alike.
    ui::setText(_cityMaxEat, EatBunsGetLayer::shareText(static_cast<uint32_t>(_share)));
    ui::setText(_currentEat, std::to_string(_eaten));
    updateProgress();
}

void EatBunsLayer::updateProgress() {
    if (_progress == nullptr) {
        return;
    }
    // With a full count of 50, 20 buns give 40 percent, and 60 give 120, which is cut to 100
    // below. A full count of 0 shows a full bar instead of dividing by zero.
    float percent =
        _fullCount > 0 ? static_cast<float>(_eaten) * 100.0f / static_cast<float>(_fullCount) : 100.0f;
    _progress->setPercentage(percent > 100.0f ? 100.0f : percent);
}

void EatBunsLayer::enableEat() {
    if (_endLayer != nullptr) {
        // The layer's lock mode changes together with its visibility, here and in disableEat, so a
        // hidden layer does not keep EVENT_LOCK_ALL.
        _endLayer->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        _endLayer->setVisible(false);
    }
    ui::setShown(_eater, true);
    // Only the start button appears; the tap buttons wait for press(1).
    ui::setShown(_startBtn, true);
    ui::setShown(_bun, false);
}

void EatBunsLayer::disableEat() {
    // Hides everything a round is played with and leaves the bun on its "stop" timeline behind the
    // end layer.
    for (CCExtSprite* button : _tapButtons) {
        ui::setShown(button, false);
    }
    if (_endLayer != nullptr) {
        _endLayer->setVisible(true);
        _endLayer->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    }
    ui::setShown(_eater, false);
    ui::setShown(_startBtn, false);
    ui::setShown(_bun, true);
    play(_bun, "stop");
}

void EatBunsLayer::dropCountdown() {
    // The animation holds this panel as its listener until it goes.
    if (_countdown != nullptr) {
        // The listener is cleared before the node is removed, so nothing that happens during
        // removal can call back into this panel.
        _countdown->setAniDelegate(nullptr);
        if (_countdown->getParent() == this) {
            _countdown->removeFromParent();
        }
        ui::releaseRetained(_countdown);
    }
}

void EatBunsLayer::showCountdown(const char* timeline) {
    // A panel has one countdown at a time; "timeend" replaces what is left of "timestart".
    dropCountdown();
    AnimateNode* countdown = AnimateActionManager::instance()->createAnimateNode("UI_chibaozitime");
    if (countdown == nullptr) {
        return;
    }
    ui::setRetained(_countdown, countdown);
    const engine::Size& size = getContentSize();
    countdown->setPosition(size.width / 2, size.height / 2);
    // Set before runAnimate, so the end of the timeline reaches completedAnimationSequenceNamed,
    // which tells start from end by the timeline's name.
    countdown->setAniDelegate(this);
    addChild(countdown, kCountdownZOrder);
    countdown->runAnimate(timeline, 0.0f);
}

void EatBunsLayer::showLeft() {
    ui::setText(_leftTime, std::to_string(_secondsLeft));
}

void EatBunsLayer::press(int tag) {
    if (tag == 1) {
        for (CCExtSprite* button : _tapButtons) {
            ui::setShown(button, true);
        }
        ui::setShown(_bun, true);
        play(_bun, "baoin");
        if (_eater != nullptr) {
            // The eater's tag serves as a state: 0 for idle, 1 while its eating timeline runs.
            _eater->setTag(0);
        }
        ui::setShown(_startBtn, false);
        // The close button is away during a round; timeUp brings it back.
        ui::setShown(_closeBtn, false);
        // The tap buttons are already visible, but taps are dropped until this animation has ended
        // and set `_running`.
        showCountdown("timestart");
        for (engine::Node* node :
             {static_cast<engine::Node*>(_leftTimeTitle), static_cast<engine::Node*>(_leftTime),
              static_cast<engine::Node*>(_currentEat), static_cast<engine::Node*>(_currentEatTitle)}) {
            ui::setShown(node, true);
        }
        return;
    }
    if (tag != 2) {
        return;
    }
    GameMainUi* frame = mainFrame();
    if (frame == nullptr) {
        return;
    }
    if (_fromTask) {
        frame->goBack();
        frame->mainUISwitchToWithName(TaskPanel::msClassTypeName, false);
        frame->switchToWholeScreen(false);
        if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
            // click gets the stored panel type less one, so a type of 3 is clicked as 2.
            tasks->click(TaskManager::instance()->getPanelType() - 1);
        }
    } else {
        frame->mainUISwitchToWithName("GameCity", true);
    }
}

void EatBunsLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

void EatBunsLayer::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* name, bool /*isList*/,
                                                   bool /*isLoop*/) {
    // A null name becomes an empty text, which matches neither timeline.
    const std::string timeline = name != nullptr ? name : "";
    if (timeline == "timestart") {
        // Taps count from this moment, while the clock starts with the next tick.
        _running = true;
        // The countdown starts from the second of the next frame.
        _startPending = true;
    } else if (timeline == "timeend") {
        // One report a game, however the ends arrive.
        if (!_reported) {
            _reported = true;
            Cmd::stChiBaoZiResult result{};
            result.byCmd = Cmd::stChiBaoZiResult::CMD;
            result.byParam = Cmd::stChiBaoZiResult::PARA;
            // The count is final by now: timeUp cleared `_running` before it started this
            // animation, so later taps were dropped.
            result.num = static_cast<uint32_t>(_eaten);
            CmdHandler::instance()->sendcmd(&result, static_cast<int>(sizeof(result)));
        }
    }
}

void EatBunsLayer::ExtSpriteTouchBegin(int /*id*/) {
    if (!_running) {
        return;
    }
    if (ui::UiServices* services = GuiManager::instance()->getServices()) {
        services->playEffect(kTapSound);
    }
    // A tap takes the hint away and disarms it, so the player must pause again before it returns.
    _hintArmed = false;
    ui::setShown(_hint, false);
    ++_eaten;
    // The record is raised during the round, so the label for the player's best follows tap by
    // tap.
    if (_eaten > _best) {
        _best = _eaten;
    }
    // The eating timeline starts only from idle; without the tag, quick taps would restart it from
    // its first frame each time.
    if (_eater != nullptr && _eater->getTag() == 0) {
        play(_eater, "buildin");
        _eater->setTag(1);
    }
    updateLayer();
    // The gap is measured on the unscaled clock, so the speed-up caused by earlier taps does not
    // distort it. The first tap has no predecessor and gets the largest gap.
    const uint64_t gap = _tapped ? _clockMs - _lastTapMs : UINT64_MAX;
    // A gap of 99 ms gives scale 5, 150 gives 2.5, 299 gives 1.5, and 300 or more gives 1.
    _tapSpeed = gap <= 99 ? 5.0f : gap <= 199 ? 2.5f : gap <= 299 ? 1.5f : 1.0f;
    _lastTapMs = _clockMs;
    _tapped = true;
    engine::Director::getInstance()->getScheduler()->setTimeScale(_tapSpeed);
    // Five bun timelines named "0" to "4" take turns: the seventh bun plays "2".
    play(_bun, std::to_string(_eaten % 5).c_str());
    // Dropping the pending call restarts the wait, so the eater returns to idle only after a pause
    // of kIdleReset, which runs in scaled time.
    unschedule(&EatBunsLayer::updateEatBuns);
    schedule(&EatBunsLayer::updateEatBuns, 0.0f, 1, kIdleReset);
}

void EatBunsLayer::updateEatBuns(float /*dt*/) {
    play(_eater, "Untitled Timeline");
    if (_eater != nullptr) {
        // Back to idle, so the next tap plays "buildin" again.
        _eater->setTag(0);
    }
}

void EatBunsLayer::countDown() {
    if (_secondsLeft <= 0 || !_counting) {
        return;
    }
    const uint64_t now = _clockMs / 1000;
    // tick calls this on every frame; the rest runs just when the second has changed.
    if (now == _referenceSecond) {
        return;
    }
    if (now == _referenceSecond + 1) {
        _referenceSecond = now;
        --_secondsLeft;
        showLeft();
        if (_secondsLeft <= 0) {
            timeUp();
        }
    } else {
        // A long frame takes all its seconds at once; never below 0.
        const int64_t passed = static_cast<int64_t>(now) - static_cast<int64_t>(_referenceSecond);
        // Signed numbers are needed here: with 3 seconds left and 5 passed the result is -2, shown
        // as 0, where unsigned ones would wrap to a huge value.
        const int64_t left = static_cast<int64_t>(_secondsLeft) - passed;
        _referenceSecond = now;
        _secondsLeft = left > 0 ? static_cast<int>(left) : 0;
        showLeft();
        if (_secondsLeft <= 0) {
            timeUp();
        }
    }
    // The hint needs two changes of second in a row without a tap: the first arms it and the
    // second shows it. If timeUp has just run, it is disarmed and stays hidden.
    if (_hintArmed) {
        ui::setShown(_hint, true);
    }
    _hintArmed = true;
}

void EatBunsLayer::timeUp() {
    // Cleared first, so a touch that still arrives no longer changes the count that is about to be
    // reported.
    _running = false;
    _referenceSecond = 0;
    _counting = false;
    for (CCExtSprite* button : _tapButtons) {
        ui::setShown(button, false);
    }
    ui::setShown(_hint, false);
    _hintArmed = false;
    if (_closeBtn != nullptr) {
        _closeBtn->setVisible(true);
        _closeBtn->setZOrder(10);
    }
    // Set back before the closing animation, which would otherwise play at the speed of the last
    // taps.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // The result is not sent here but when this timeline ends.
    showCountdown("timeend");
}

// --- EatBunsGetLayer ----------------------------------------------------------------------

EatBunsGetLayer::EatBunsGetLayer()
    : _members{"EatBunsGetLayer.cpp",
               {
                   ZOV_MEMBER("m_pTextLabel", _textLabel),
                   ZOV_MEMBER("m_pEatNumLabel", _eatNumLabel),
                   ZOV_MEMBER("m_pBeyondCity", _beyondCity),
                   ZOV_MEMBER("m_pEatTopIcon", _eatTopIcon),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // The callback holds `this`, so the observer must be removed before the panel is gone; the
    // destructor does that.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk, [this](engine::Ref*) {
        if (_shareBtn != nullptr) {
            _shareBtn->setEnabled(false);
        }
    });
}

EatBunsGetLayer::~EatBunsGetLayer() {
    // The lookup does not create a centre, so a panel destroyed after the centre does not bring up
    // a new one.
    if (engine::NotificationCenter* centre = engine::NotificationCenter::getInstanceIfExists()) {
        centre->removeObserver(this, kShareOk);
    }
}

bool EatBunsGetLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EatBunsGetLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EatBunsGetLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EatBunsGetLayer::onCreate() {
    CCBIPanel::onCreate();
    // Both nodes are hidden first, and the test below then shows exactly one: the plain OK button
    // if either condition holds, the share buttons otherwise.
    ui::setShown(_shareNode, false);
    ui::setShown(_okBtnNode, false);
    mainscreen::MainServices& services = mainscreen::mainServices();
    if (services.isReview() || services.loginPlatform() == kNoSharePlatform) {
        ui::setShown(_okBtnNode, true);
    } else {
        ui::setShown(_shareNode, true);
    }
}

std::string EatBunsGetLayer::shareText(uint32_t share) {
    char text[32];
    // 8765 gives "87.65%" and 5 gives "0.05%"; the doubled percent sign prints one. Even the
    // largest 32-bit value fits in the buffer.
    std::snprintf(text, sizeof(text), "%0.2f%%", static_cast<double>(static_cast<float>(share) / 100.0f));
    return text;
}

void EatBunsGetLayer::initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share) {
    ui::setShown(_eatTopIcon, top);
    ui::setText(_eatNumLabel, std::to_string(eaten));
    char text[64];
    // The fixed text takes 21 bytes in UTF-8 and the number at most 11, so 64 bytes are enough.
    std::snprintf(text, sizeof(text), "总共获得%d点体力", static_cast<int>(tili));
    ui::setText(_textLabel, text);
    ui::setText(_beyondCity, shareText(share));
    gamedata* session = gamedata::instance();
    session->setEatBunsNum(eaten);
    // The share is stored unformatted, still in hundredths of a percent.
    session->setEatBunsRank(share);
}

void EatBunsGetLayer::press(int tag) {
    if (tag == 8) {
        // This may take the panel itself off the screen, so what follows uses no members of it.
        GuiManager::instance()->popPanel();
        if (GameMainUi* frame = mainFrame()) {
            frame->mainUISwitchToWithName(CampPanel::msClassTypeName, false);
        }
    } else if (tag == 1) {
        // showOnTop accepts a null panel and returns false, so a share panel that cannot be built
        // simply does not appear.
        activity::showOnTop(ZovGuiManager::createPanelOnly("ShareChibaozi"));
    }
}

void EatBunsGetLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
