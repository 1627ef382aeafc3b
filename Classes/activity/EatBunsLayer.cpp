/*
 * Runs the timed bun-eating game, from the server's permission to the report of the score.
 * onCreate builds the nodes and asks for the meal state; the reply reaches updateLayerInfo, which
 * opens or locks the start button. press(1) plays "timestart", whose end lets taps count and
 * starts the clock; tick then drives countDown until timeUp plays "timeend", whose end sends the
 * result. Taps change the time scale of the Director's shared scheduler, so timeUp and onExit both
 * put it back to 1.
 */
#include "EatBunsLayer.h"

#include <cmath>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampBunsRules.h"
#include "CampCmds.h"
#include "CampXingBu.h"
#include "CityCmds.h"
#include "CmdHandler.h"
#include "EatBunsGetLayer.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "RewardBtn.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "UiServices.h"
#include "VarType.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "global_timemain.pb.h"

namespace {

using camp::sendMealStateRequest;

using activity::tagOf;

// The pieces of a "a,b,c" text of `global_timemain`, each as it stands;
// empty pieces are skipped.
std::vector<std::string> timePieces(unsigned int row) {
    return tbx::listItems(tbx::global_timemain(row).time(), ",");
}

// Rows may hold fewer pieces than a caller asks for; a missing one reads as empty text instead of
// running past the end.
std::string piece(const std::vector<std::string>& pieces, size_t i) {
    return i < pieces.size() ? pieces[i] : std::string();
}

int number(const std::string& text) {
    return tbx::itemInt(text);
}

// Turns a row's hour and minute into minutes since midnight: "12,30" gives 60 * 12 + 30 = 750.
int minuteOfDay(unsigned int row) {
    const std::vector<std::string> pieces = timePieces(row);
    return 60 * number(piece(pieces, 0)) + number(piece(pieces, 1));
}

// "%s:%s<tail>" of a row's hour and minute texts; data, never a format.
std::string clockOf(unsigned int row, const char* tail) {
    const std::vector<std::string> pieces = timePieces(row);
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
        // These nodes play one timeline after another for as long as the panel lives, so they must
        // not remove themselves when one ends.
        node->setAnimateAutoRemove(false);
    }
    return node;
}

void play(AnimateNode* node, const char* timeline) {
    if (node != nullptr) {
        node->runAnimate(timeline, 0.0f);
    }
}

}  // namespace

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
    // Each of these was stored through ui::setRetained, and this is where the panel gives up its
    // hold. The countdown is usually gone by now, dropped in onExit.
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

// Gives the start and end of the window to announce as next. Only a minute strictly between the
// two starts selects the second window. If the rows held 12:00 (720) and 18:00 (1080), minute 800
// would give the second window, while 700, 720 and 1080 would give the first, which after 18:00
// means the next day's.
std::array<std::string, 2> EatBunsLayer::nextWindow(int minute) {
    const bool second = minuteOfDay(kFirstStartRow) < minute && minute < minuteOfDay(kSecondStartRow);
    const unsigned int start = second ? kSecondStartRow : kFirstStartRow;
    const unsigned int end = second ? kSecondEndRow : kFirstEndRow;
    return {clockOf(start, ":00"), clockOf(end, ":00")};
}

void EatBunsLayer::onCreate() {
    CCBIPanel::onCreate();
    ui::setText(_firstTime, clockOf(kFirstStartRow, " - ") + clockOf(kFirstEndRow, ""));
    ui::setText(_secondTime, clockOf(kSecondStartRow, " - ") + clockOf(kSecondEndRow, ""));
    // The window is chosen by the server's clock, not the device's; mylocaltime takes seconds,
    // hence the division.
    const uint64_t serverSeconds = GameTime::instance()->GetServerMSTime() / 1000;
    const struct tm day = GameTime::mylocaltime(static_cast<time_t>(serverSeconds));
    const std::array<std::string, 2> next = nextWindow(day.tm_hour * 60 + day.tm_min);
    ui::setText(_nextBegin, next[0]);
    ui::setText(_nextEnd, next[1]);

    if (_progressTmp != nullptr && _progressNode != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_progressTmp)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            // A midpoint at the left edge and a change rate along x alone make the bar grow from
            // left to right without changing its height.
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setPercentage(0.0f);
            bar->setPosition(0.0f, 0.0f);
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            _progressNode->addChild(bar);
            ui::setRetained(_progress, bar);
        }
    }
    // The index ties a button to its place and is also its touch id. The array has two places, so
    // _tapButtons must not grow beyond two unless this grows with it.
    engine::Node* places[2] = {_leftBtnNode, _rightBtnNode};
    for (size_t i = 0; i < _tapButtons.size(); ++i) {
        CCExtSprite* button = CCExtSprite::create("chibaozi_button.png", static_cast<int>(i));
        if (button == nullptr) {
            continue;
        }
        button->setTouchSprite("chibaozi_button1.png");
        button->setDelegate(this);
        button->setVisible(false);
        if (places[i] != nullptr) {
            places[i]->addChild(button);
        }
        // The button is retained even if its place is not bound, so the later loops over
        // _tapButtons work on it either way.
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
    ui::setShown(_bun, false);
    ui::setShown(_hint, false);
    for (engine::Node* node :
         {static_cast<engine::Node*>(_leftTimeTitle), static_cast<engine::Node*>(_leftTime),
          static_cast<engine::Node*>(_currentEat), static_cast<engine::Node*>(_currentEatTitle)}) {
        ui::setShown(node, false);
    }
    // Comes last because it plays on the eater, writes the labels and locks the panel, all of
    // which need the nodes built above.
    resetGame();
}

void EatBunsLayer::onEnter() {
    CCBIPanel::onEnter();
    schedule(&EatBunsLayer::tick, 0.0f);
    // The callback captures this and is connected only while the panel is on screen; onExit
    // disconnects it.
    _mealState = gamedata::mealStateArrived().connect(
        [this](bool canEat, uint32_t best, uint32_t share) { updateLayerInfo(canEat, best, share); });
}

void EatBunsLayer::onExit() {
    _mealState.disconnect();
    dropCountdown();
    unschedule(&EatBunsLayer::tick);
    unschedule(&EatBunsLayer::updateEatBuns);
    // The scheduler is shared with the rest of the game, so leaving in the middle of fast tapping
    // would otherwise keep other screens running at up to 5 times their speed.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    CCBIPanel::onExit();
}

void EatBunsLayer::tick(float dt) {
    // The scheduler hands scaled time; the game's clock keeps real time.
    const float scale = engine::Director::getInstance()->getScheduler()->getTimeScale();
    // Dividing by the scale turns the step back into real time: 0.08 s at scale 5 counts as 16 ms.
    // The fraction of a millisecond stays in _clockRest for the next frame; dropping it would make
    // the clock run slow.
    _clockRest += static_cast<double>(dt) / (scale > 0.0f ? scale : 1.0f) * 1000.0;
    const double whole = std::floor(_clockRest);
    _clockMs += static_cast<uint64_t>(whole);
    _clockRest -= whole;
    // The first frame after "timestart" only notes the current second. countDown compares whole
    // seconds, so a start at 4900 ms notes second 4 and the first step falls at 5000 ms.
    if (_startPending) {
        _startPending = false;
        _referenceSecond = _clockMs / 1000;
        _counting = true;
        return;
    }
    countDown();
}

// Puts the score, clock and flags back to their starting values and keeps the panel locked until
// the server answers the request sent at the end.
void EatBunsLayer::resetGame() {
    play(_eater, "Untitled Timeline");
    _eaten = 0;
    ui::setText(_currentEat, "0");
    const std::vector<std::string> length = timePieces(kLengthRow);
    // Only the minute and second pieces count towards the length: "0,1,30" gives 60 * 1 + 30 = 90
    // seconds.
    _secondsLeft = 60 * number(piece(length, 1)) + number(piece(length, 2));
    showLeft();
    _referenceSecond = 0;
    _counting = false;
    _startPending = false;
    _reported = false;
    disableEat();
    sendMealStateRequest();
}

// Takes the server's answer: the record and the share go to the panel and the session, then canEat
// decides whether a game may be started.
void EatBunsLayer::updateLayerInfo(bool canEat, uint32_t best, uint32_t share) {
    _best = static_cast<int>(best);
    _share = static_cast<int>(share);
    gamedata* session = gamedata::instance();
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
    ui::setText(_cityMaxEat, EatBunsGetLayer::shareText(static_cast<uint32_t>(_share)));
    ui::setText(_currentEat, std::to_string(_eaten));
    updateProgress();
}

void EatBunsLayer::updateProgress() {
    if (_progress == nullptr) {
        return;
    }
    // With 40 as the full count, 30 buns give 75 percent, and 50 give 125, which is cut to 100. A
    // full count of 0 shows a full bar and avoids dividing by zero.
    float percent =
        _fullCount > 0 ? static_cast<float>(_eaten) * 100.0f / static_cast<float>(_fullCount) : 100.0f;
    _progress->setPercentage(percent > 100.0f ? 100.0f : percent);
}

void EatBunsLayer::enableEat() {
    if (_endLayer != nullptr) {
        // The lock is lifted as well as the layer hidden, undoing both steps of disableEat.
        _endLayer->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        _endLayer->setVisible(false);
    }
    ui::setShown(_eater, true);
    ui::setShown(_startBtn, true);
    ui::setShown(_bun, false);
}

// The locked state: the end layer holds all events, and the bun stands in place of the eater. With
// the start button hidden as well, press(1) cannot be reached from it.
void EatBunsLayer::disableEat() {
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
        // The listener is cleared before the node is removed and released, so the old animation
        // cannot report an end to this panel afterwards.
        _countdown->setAniDelegate(nullptr);
        if (_countdown->getParent() == this) {
            _countdown->removeFromParent();
        }
        ui::releaseRetained(_countdown);
    }
}

void EatBunsLayer::showCountdown(const char* timeline) {
    // The start and end animations share one slot, so the earlier one goes first and at most one
    // is on screen.
    dropCountdown();
    AnimateNode* countdown = AnimateActionManager::instance()->createAnimateNode("UI_chibaozitime");
    if (countdown == nullptr) {
        return;
    }
    ui::setRetained(_countdown, countdown);
    const engine::Size& size = getContentSize();
    countdown->setPosition(size.width / 2, size.height / 2);
    countdown->setAniDelegate(this);
    addChild(countdown, kCountdownZOrder);
    countdown->runAnimate(timeline, 0.0f);
}

void EatBunsLayer::showLeft() {
    ui::setText(_leftTime, std::to_string(_secondsLeft));
}

void EatBunsLayer::press(int tag) {
    if (tag == 1) {
        // The tap buttons show at once, but ExtSpriteTouchBegin ignores them until "timestart" has
        // ended and set _running.
        for (CCExtSprite* button : _tapButtons) {
            ui::setShown(button, true);
        }
        ui::setShown(_bun, true);
        play(_bun, "baoin");
        if (_eater != nullptr) {
            // The eater's tag records its pose: 0 is at rest, 1 means "buildin" has been played.
            _eater->setTag(0);
        }
        ui::setShown(_startBtn, false);
        ui::setShown(_closeBtn, false);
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
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // A panel opened from a task goes back to the task panel and reopens the tab the player came
    // from. Panel types count from 1 and click from 0, so type 2 clicks 1.
    if (_fromTask) {
        frame.goBack();
        frame.switchTo(TaskPanel::msClassTypeName, false);
        frame.showFramed();
        if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
            tasks->click(TaskManager::instance()->getPanelType() - 1);
        }
    } else {
        frame.switchTo("GameCity", true);
    }
}

void EatBunsLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

void EatBunsLayer::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* name, bool /*isList*/,
                                                   bool /*isLoop*/) {
    // A null name becomes empty text, which matches neither timeline and is ignored.
    const std::string timeline = name != nullptr ? name : "";
    if (timeline == "timestart") {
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
            // The score is read only now, after timeUp has stopped the taps, so it can no longer
            // change.
            result.num = static_cast<uint32_t>(_eaten);
            CmdHandler::instance()->sendcmd(&result, static_cast<int>(sizeof(result)));
        }
    }
}

// Counts one bun for a tap on either button, then updates the record, the eater, the speed and the
// bun. The id is ignored because both buttons do the same.
void EatBunsLayer::ExtSpriteTouchBegin(int /*id*/) {
    if (!_running) {
        return;
    }
    if (ui::UiServices* services = GuiManager::instance()->getServices()) {
        services->playEffect(kTapSound);
    }
    _hintArmed = false;
    ui::setShown(_hint, false);
    ++_eaten;
    if (_eaten > _best) {
        _best = _eaten;
    }
    // "buildin" plays only on the first tap of a run; restarting it at every tap would keep
    // cutting it short.
    if (_eater != nullptr && _eater->getTag() == 0) {
        play(_eater, "buildin");
        _eater->setTag(1);
    }
    updateLayer();
    // The first tap has no earlier one to measure from, so it gets the largest gap and with it
    // normal speed. After that, a gap of 99 ms gives 5, 150 ms gives 2.5, 250 ms gives 1.5 and 300
    // ms or more gives 1. The gap uses the real-time clock, so the raised scale does not feed back
    // into it.
    const uint64_t gap = _tapped ? _clockMs - _lastTapMs : UINT64_MAX;
    _tapSpeed = gap <= 99 ? 5.0f : gap <= 199 ? 2.5f : gap <= 299 ? 1.5f : 1.0f;
    _lastTapMs = _clockMs;
    _tapped = true;
    engine::Director::getInstance()->getScheduler()->setTimeScale(_tapSpeed);
    // The bun has five timelines, "0" to "4", used in turn: the seventh bun plays "2".
    play(_bun, std::to_string(_eaten % 5).c_str());
    // Each tap cancels the pending reset and starts a new wait, so the eater returns to rest only
    // after the taps pause.
    unschedule(&EatBunsLayer::updateEatBuns);
    schedule(&EatBunsLayer::updateEatBuns, 0.0f, 1, kIdleReset);
}

// Brings the eater back to rest and clears its tag, which lets the next tap play "buildin" again.
void EatBunsLayer::updateEatBuns(float /*dt*/) {
    play(_eater, "Untitled Timeline");
    if (_eater != nullptr) {
        _eater->setTag(0);
    }
}

// Runs every frame but acts only when the clock enters a new whole second. It takes off the
// seconds passed, ends the game at 0 and handles the hint.
void EatBunsLayer::countDown() {
    if (_secondsLeft <= 0 || !_counting) {
        return;
    }
    const uint64_t now = _clockMs / 1000;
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
        // With 5 seconds left, a gap of 3 leaves 2, and a gap of 9 gives -4, which becomes 0. The
        // signed 64-bit values let the result go below zero before it is checked.
        const int64_t left = static_cast<int64_t>(_secondsLeft) - passed;
        _referenceSecond = now;
        _secondsLeft = left > 0 ? static_cast<int>(left) : 0;
        showLeft();
        if (_secondsLeft <= 0) {
            timeUp();
        }
    }
    // A tap disarms the hint. The first step without a tap arms it again and the second shows it,
    // so it appears between one and two seconds after the last tap. On the final step timeUp has
    // already disarmed it, so it stays hidden.
    if (_hintArmed) {
        ui::setShown(_hint, true);
    }
    _hintArmed = true;
}

// Ends the game. Taps and counting stop first; clearing _counting also keeps countDown from
// calling this a second time.
void EatBunsLayer::timeUp() {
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
    // Back to normal speed before "timeend" starts, so the closing animation, whose end sends the
    // report, does not run at the last tap's speed.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    showCountdown("timeend");
}
