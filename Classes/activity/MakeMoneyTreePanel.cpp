/*
 * Shows the next shake's cost and yield, the shakes left, the residence bonus and a residence
 * countdown, and sends a shake when the button is pressed. Entering connects the signals first and
 * then asks the server for the state; each reply comes back through the manager's signals, which
 * draw the success tip and refresh the numbers. The countdown runs apart from this on its own
 * one-second timer, restarted from the resident data whenever that changes. A press without shakes
 * left or without enough gems replaces the panel with a popup.
 */
#include "MakeMoneyTreePanel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GuiManager.h"
#include "MakeMoneyTreeManager.h"
#include "MakeMoneyTreeTips.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "makeMoneyTree_GuanDi.pb.h"

namespace {

// The longest int, -2147483648, takes 12 characters with its terminator, so 16 are enough.
std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// Centres the popup on the node it goes to.
void centreOn(Panel* panel, engine::Node* parent) {
    // A parent 960 wide and a panel 400 wide give x = 280; a panel larger than its parent gets a
    // negative offset.
    const engine::Size outer = parent->getContentSize();
    const engine::Size inner = panel->getContentSize();
    panel->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
}

}  // namespace

MakeMoneyTreePanel::MakeMoneyTreePanel()
    : _members{"MakeMoneyTreePanel.cpp",
               {
                   ZOV_MEMBER("costGem", _costGem),
                   ZOV_MEMBER("gainMoney", _gainMoney),
                   ZOV_MEMBER("restTime", _restTime),
                   ZOV_MEMBER("sureBtn", _sureBtn),
                   ZOV_MEMBER("notEnoughMoney", _notEnoughMoney),
                   ZOV_MEMBER("OKWriting", _OKWriting),
                   ZOV_MEMBER("m_pGuanDiLabel", _guanDiLabel),
                   ZOV_MEMBER("m_pGuanDiNumLabel", _guanDiNumLabel),
                   ZOV_MEMBER("m_pMinjuTimeLabel", _minjuTimeLabel),
               }} {}

// Names outside the table, and other targets, go on to the base class.
bool MakeMoneyTreePanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MakeMoneyTreePanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    using Button = void (MakeMoneyTreePanel::*)(engine::Ref*, unsigned);
    // The cast picks the overload that takes a sender and an event, since clickSure also exists
    // without parameters.
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, static_cast<Button>(&MakeMoneyTreePanel::clickSure));
    }
    if (target == this && selectorName == "clickCancel") {
        return engine::controlHandler(this, static_cast<Button>(&MakeMoneyTreePanel::clickCancel));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

std::string MakeMoneyTreePanel::clockText(int seconds) {
    // 3725 seconds read 01:02:05. Hours are not wrapped into days, so 360000 seconds read
    // 100:00:00, and a negative count reads as zeros.
    const int s = seconds > 0 ? seconds : 0;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

void MakeMoneyTreePanel::onCreate() {
    CCBIPanel::onCreate();
    // The bonus line reads all five residence rows; the yield reads four.
    const int level = MakeMoneyTreeManager::residenceLevel(kResidenceRows);
    // A share that is no number reads 0 and one past int its bound, whose
    // fraction is 0: never "+nan%".
    const auto grow = static_cast<float>(
        Zov::heldWithin<int>(tbx::makeMoneyTree_GuanDi(static_cast<unsigned int>(level)).grow()));
    // The fraction as shown with two decimals, then a whole percentage.
    char fraction[64];
    std::snprintf(fraction, sizeof(fraction), "%.2f", static_cast<double>(grow - std::trunc(grow)));
    // Only the part after the decimal point counts: a grow of 1.256 leaves 0.256, is rounded to
    // "0.26" and shows as +26%. The final whole-number format also absorbs binary error, as 0.29
    // times 100 falls slightly below 29.
    const double f = std::strtod(fraction, nullptr);
    char text[64];
    std::snprintf(text, sizeof(text), "+%0.0f%%", f * 100.0);
    setText(_guanDiNumLabel, text);
    std::snprintf(text, sizeof(text), "%d级官邸加成：", level);
    setText(_guanDiLabel, text);
    startTimeAction();
}

void MakeMoneyTreePanel::onEnter() {
    CCBIPanel::onEnter();
    MakeMoneyTreeManager::Signals& tree = MakeMoneyTreeManager::signals();
    // The handlers capture this panel, so onExit has to drop them. They are connected before
    // refreshView sends its request, so that the reply finds the panel listening.
    _shake = tree.shakeMade.connect([this](int gain) { showSuccessWriting(gain); });
    _state = tree.stateChanged.connect([this] { updateBaseInfo(); });
    _residents = gamedata::residentsChanged().connect([this] { startTimeAction(); });
    refreshView();
}

void MakeMoneyTreePanel::onExit() {
    _shake.disconnect();
    _state.disconnect();
    _residents.disconnect();
    // Gives back the touch lock that refreshView took; without it the lock would outlast the
    // panel's time on screen.
    alleventunlock();
    CCBIPanel::onExit();
}

void MakeMoneyTreePanel::refreshView() {
    // Every touch stays with the panel while it is shown.
    alleventlock();
    MakeMoneyTreeManager::instance()->sendMakeMoneyReqInfo();
    // Draws the counters already held, so the labels are filled before the reply arrives and
    // redraws them.
    updateBaseInfo();
    if (_OKWriting != nullptr) {
        _OKWriting->setZOrder(kOkWritingZOrder);
    }
}

void MakeMoneyTreePanel::setNotEnoughMoneyVis(bool visible) {
    if (_notEnoughMoney != nullptr) {
        _notEnoughMoney->setVisible(visible);
    }
}

void MakeMoneyTreePanel::startTimeAction() {
    const std::vector<gamedata::Resident> residents = gamedata::instance()->getResidentData();
    // With no residents the label and a countdown already running are left as they are.
    if (residents.empty()) {
        return;
    }
    // Signed on the screen: a time already past shows as zero.
    const int seconds = static_cast<int32_t>(residents.front().leftTime);
    setText(_minjuTimeLabel, clockText(seconds));
    startTimeLeft(seconds);
}

void MakeMoneyTreePanel::startTimeLeft(int seconds) {
    // Overwrites the count even while the timer runs, so new resident data corrects the countdown
    // without a second timer.
    _residenceSeconds = seconds;
    // Scheduling the running timer again would only set its interval again.
    if (!isClockRunning()) {
        schedule(&MakeMoneyTreePanel::updataTimeLeft, 1.0f);
    }
}

bool MakeMoneyTreePanel::isClockRunning() const {
    // Asking the scheduler instead of keeping a flag means the answer stays right after
    // updataTimeLeft unschedules itself, and a later resident change can start the clock again.
    return engine::Director::getInstance()->getScheduler()->isScheduled(&MakeMoneyTreePanel::updataTimeLeft,
                                                                        this);
}

void MakeMoneyTreePanel::updataTimeLeft(float /*dt*/) {
    // A record of INT_MIN seconds stops at once instead of wrapping.
    if (_residenceSeconds > 0) {
        --_residenceSeconds;
    }
    setText(_minjuTimeLabel, clockText(_residenceSeconds));
    // From 2 seconds the first tick shows 1, the second shows 0 and stops the timer. A start at
    // zero or below stops on its first tick.
    if (_residenceSeconds <= 0) {
        unschedule(&MakeMoneyTreePanel::updataTimeLeft);
    }
}

void MakeMoneyTreePanel::updateBaseInfo() {
    const MakeMoneyTreeManager* tree = MakeMoneyTreeManager::instance();
    setText(_costGem, number(tree->getCostGem()));
    setText(_gainMoney, number(tree->getGainMoney()));
    setText(_restTime, number(tree->getRestTime()));
}

// Runs on shakeMade, before the manager stores the new counters; the labels follow on
// stateChanged.
void MakeMoneyTreePanel::showSuccessWriting(int gain) {
    if (_sureBtn != nullptr) {
        // The tip is added as the button's child, so the button's order decides what the tip is
        // drawn above.
        _sureBtn->setZOrder(kRaisedSureZOrder);
    }
    // Asking also records a tip when it is allowed, so it must be asked once per shake. A refusal
    // skips both the tip and the animation.
    if (!MakeMoneyTreeManager::instance()->isShowNewSeccuessTip()) {
        return;
    }
    // The tip rises from the button's centre and fades; it stays, invisible.
    if (_sureBtn != nullptr) {
        engine::LabelTTF* tip = engine::LabelTTF::create("获得铜钱 " + number(gain), kTipFont, kTipFontSize);
        if (tip != nullptr) {
            tip->setColor(engine::Color3B(0, 216, 20));
            tip->enableStroke(engine::Color3B(0, 0, 0), 1.0f);
            tip->ignoreAnchorPointForPosition(false);
            tip->setAnchorPoint(_sureBtn->getAnchorPoint());
            const engine::Size& button = _sureBtn->getContentSize();
            tip->setPosition(button.width / 2, button.height / 2);
            tip->setTag(kSuccessTipTag);
            _sureBtn->addChild(tip);
            // The sequence runs its steps in turn: the tip starts to fade only after the rise has
            // ended.
            tip->runAction(
                engine::Sequence::create({engine::MoveBy::create(kTipRiseSeconds, engine::Vec2(0, kTipRise)),
                                          engine::FadeTo::fadeOut(kTipFadeSeconds)}));
        }
    }
    runCCBAnimation("rock", 0.0f);
}

// Shakes left are checked before gems, so a player short of both gets the tips popup. Only a press
// that passes both checks sends the request.
void MakeMoneyTreePanel::clickSure() {
    MakeMoneyTreeManager* tree = MakeMoneyTreeManager::instance();
    GuiManager* gui = GuiManager::instance();
    TopUILayerBase* top = gui->getTopUILayer();
    if (tree->getRestTime() <= 0) {
        Panel* tips = gui->createPanel(MakeMoneyTreeTips::msClassTypeName);
        // A node can have just one parent, so a popup that is already attached is left where it
        // is.
        if (tips != nullptr && top != nullptr && tips->getParent() == nullptr) {
            centreOn(tips, top);
            top->addChild(tips, kPopupZOrder);
        }
        // The popup hangs on the top layer, not on this panel, and so survives the removal.
        // Removing the panel may release it, hence the return without touching a member again.
        removeFromParent();
        return;
    }
    const uint32_t gems = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
    // Gems are unsigned and the cost is signed, so they are compared in 64 bits: 3000000000 gems
    // would turn negative as an int. Having exactly the cost is enough.
    if (static_cast<int64_t>(gems) < tree->getCostGem()) {
        Panel* hint = gui->getServices()->createGemsHint();
        if (hint != nullptr && top != nullptr) {
            centreOn(hint, top);
            top->addChild(hint);
        }
        removeFromParent();
        return;
    }
    tree->sendBuyMsg();
    // The panel stays open for another shake; receiveMsg asks for the loading panel's removal when
    // the reply arrives.
    gui->addLoadingPanel(false);
}
