/*
 * Shows the three recruit kinds with their costs, locks and remaining draws, and turns a button
 * press into a request or a confirmation. On entering, it listens for player changes and for the
 * countdown to the free draw, then asks the server for the current figures. The countdown value
 * _timeLeft links the parts: it drives the timer and labels and decides whether a single draw goes
 * out at once. A press locks input through the top layer, and the paths that open no popup release
 * it, at once or after a short delay.
 */
#include "GachaList.h"

#include <cstdio>

#include "CmdHandler.h"
#include "GachaDrawing.h"
#include "GachaQueRen.h"
#include "GameState.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "UnLockFunType.h"
#include "engine/director/Scheduler.h"
#include "engine/ui/UiHandlers.h"
#include "gachatype.pb.h"
#include "message.pb.h"

namespace {

// Seconds for which a draw sent without confirmation blocks further presses.
constexpr float kDirectUnlock = 0.5f;
constexpr const char* kUnlockKey = "gachaList.unlock";
constexpr uint32_t kPayTokens = 3;

// What the player can afford at `cost` each; a free row affords nothing
// rather than dividing by zero.
uint32_t affordable(uint32_t held, uint32_t cost) {
    // Whole draws only: 25 held at a cost of 10 gives 2.
    return cost == 0 ? 0 : held / cost;
}

UnLockFunType kindFunction(int kind) {
    switch (kind) {
        case GachaList::kYuxiKind:
            return UNLOCK_RECRUIT_FIRST;
        case GachaList::kSingleKind:
            return UNLOCK_RECRUIT_SECOND;
        default:
            return UNLOCK_RECRUIT_THIRD;
    }
}

}  // namespace

GachaList::GachaList()
    : _members{"GachaList.cpp",
               {
                   ZOV_MEMBER("gachaNum1", _gachaNum1),
                   ZOV_MEMBER("gachaNum2", _gachaNum2),
                   ZOV_MEMBER("gachaNum3", _gachaNum3),
                   ZOV_MEMBER("costLabel1", _costLabel1),
                   ZOV_MEMBER("costLabel2", _costLabel2),
                   ZOV_MEMBER("costLabel3", _costLabel3),
                   ZOV_MEMBER("gachaNumFrame1", _gachaNumFrame1),
                   ZOV_MEMBER("gachaNumFrame2", _gachaNumFrame2),
                   ZOV_MEMBER("timeLeftLabel", _timeLeftLabel),
                   ZOV_MEMBER("timeCatLabel", _timeCatLabel),
                   ZOV_MEMBER("YuXiLock", _yuxiLock),
                   ZOV_MEMBER("YiLianLock", _yilianLock),
                   ZOV_MEMBER("ShiyiLock", _shiyiLock),
                   ZOV_MEMBER("labelLayer1", _labelLayer1),
                   ZOV_MEMBER("labelLayer2", _labelLayer2),
                   ZOV_MEMBER("labelLayerNum", _labelLayerNum),
                   ZOV_MEMBER("m_pPurpleLayer", _purpleLayer),
                   ZOV_MEMBER("m_pOrangeLayer", _orangeLayer),
               }} {}

bool GachaList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaList::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GachaList::onEnter() {
    CCBIPanel::onEnter();
    // The slots capture this, so both connections are cut in onExit. They are made before the
    // query is sent, so a countdown that arrives in answer finds its listener.
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { refreshView(); });
    _countdown =
        SceneMainCharacter::signals().recruitCountdownArrived.connect([this](int seconds, int draws) {
            startTimeLeft(seconds);
            setLeftCritTime(draws);
        });
    getTimeFromServer();
    // Draws with the values at hand, without waiting for the server.
    refreshView();
}

void GachaList::onExit() {
    _recruit.disconnect();
    _countdown.disconnect();
    CCBIPanel::onExit();
}

// Recomputes the labels and locks from the player and the recruit table. It works in two passes:
// amounts first, then the locks, which hide the badges of locked kinds. With no player the amounts
// are zero.
void GachaList::refreshView() {
    SceneMainCharacter* player = getMainCharacter();
    const uint32_t tokens = player != nullptr ? player->getUserRecruitNum() : 0;
    const uint32_t gems = player != nullptr ? player->getUserGold() : 0;
    const uint32_t c1 = tbx::gachatype(kYuxiKind).itemamount();
    const uint32_t c2 = tbx::gachatype(kSingleKind).itemamount();
    const uint32_t c3 = tbx::gachatype(kElevenKind).itemamount();

    ui::setText(_costLabel1, gacha::number(c1));
    const uint32_t seals = affordable(tokens, c1);
    ui::setText(_gachaNum1, gacha::number(seals));
    // The badge and its number are hidden when not even one draw is affordable.
    ui::setShown(_gachaNumFrame1, seals != 0);
    ui::setShown(_gachaNum1, seals != 0);

    ui::setText(_costLabel2, gacha::number(c2));
    // Hidden first, then shown again below only when no countdown is running, which means one free
    // draw.
    ui::setShown(_gachaNumFrame2, false);
    ui::setShown(_gachaNum2, false);
    if (_timeLeft > 0) {
        ui::setText(_timeCatLabel, "（               后免费1次）");
        if (_timeCatLabel != nullptr) {
            _timeCatLabel->setColor(engine::Color3B(255, 255, 255));
        }
    } else {
        ui::setShown(_gachaNumFrame2, true);
        ui::setShown(_gachaNum2, true);
        ui::setText(_gachaNum2, "1");
    }

    ui::setText(_costLabel3, gacha::number(c3));
    ui::setText(_gachaNum3, gacha::number(affordable(gems, c3)));

    // Must follow the amounts above, which may have just shown this badge; a locked kind hides it
    // again.
    if (!gacha::unlocked(UNLOCK_RECRUIT_FIRST)) {
        ui::setShown(_yuxiLock, true);
        ui::setShown(_gachaNumFrame1, false);
        ui::setShown(_gachaNum1, false);
    } else {
        ui::setShown(_yuxiLock, false);
    }
    // Likewise overrides the free-draw badge: with no time left but the kind locked, the lock is
    // shown and the 1 is not.
    if (!gacha::unlocked(UNLOCK_RECRUIT_SECOND)) {
        ui::setShown(_gachaNum2, false);
        ui::setShown(_gachaNumFrame2, false);
        ui::setShown(_yilianLock, true);
    } else {
        ui::setShown(_yilianLock, false);
    }
    ui::setShown(_shiyiLock, !gacha::unlocked(UNLOCK_RECRUIT_THIRD));

    ui::setShown(_purpleLayer, false);
    ui::setShown(_orangeLayer, false);
    // Only the value 1 selects purple; another value, or no player, gives orange, so exactly one
    // layer is chosen.
    const bool purple = player != nullptr && player->getGachaPurpleOrOrange() == 1;
    ui::setShown(purple ? _purpleLayer : _orangeLayer, true);
}

// The sender's tag is the kind, so other panels can trigger a draw by passing a node with that
// tag. The checks run in order: connection and game state, click lock, known kind, unlock.
void GachaList::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (!CmdHandler::instance()->connected() || GameState::get() != GameState::Run) {
        return;
    }
    gacha::setTopLock(EVENT_LOCK_ALL);
    // Returns with input still locked: the pending timer from delayUnLock releases it, and
    // unlocking here would end the wait early.
    if (_clickLock) {
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int kind = node != nullptr ? node->getTag() : 0;
    if (kind != kYuxiKind && kind != kSingleKind && kind != kElevenKind) {
        // From here on, an early return has to release the lock taken above, or input would stay
        // blocked.
        gacha::setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    const UnLockFunType function = kindFunction(kind);
    if (!gacha::unlocked(function)) {
        SceneMainCharacter* player = getMainCharacter();
        const uint32_t level = player != nullptr ? player->getUnlockLevel(function) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(function) : 0;
        // The hint appears only if there is a level or a stage to name as the condition.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        gacha::setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    switch (kind) {
        case kYuxiKind:
            TRACE("btn %d", kind);
            sendRecruit(1, kPayTokens);
            // Starts the timer that releases the input lock; this path opens no confirmation that
            // could end it.
            delayUnLock(kDirectUnlock);
            GuiManager::instance()->addLoadingPanel(false);
            break;
        case kSingleKind:
            // During a countdown a single draw costs gems and needs the player's consent. At zero
            // it is free and is sent at once, with the same payment kind.
            if (_timeLeft != 0) {
                openConfirmation(kind);
            } else {
                TRACE("btn %d", kind);
                sendRecruit(1, gacha::kPayGems);
                delayUnLock(kDirectUnlock);
                GuiManager::instance()->addLoadingPanel(false);
            }
            break;
        default:
            openConfirmation(kind);
            break;
    }
    // Remembered for the result panel, which reads it for the cost and for drawing again. Rejected
    // presses return earlier and leave the previous kind in place.
    _gachaType = kind;
}

void GachaList::sendRecruit(uint32_t count, uint32_t payKind) {
    msg::RecruitReq request;
    request.set_recruitnum(count);
    request.set_reqtype(payKind);
    CmdHandler::instance()->send_protomsg(request);
}

void GachaList::openConfirmation(int kind) {
    auto* confirm =
        dynamic_cast<GachaQueRen*>(GuiManager::instance()->createPanel(GachaQueRen::msClassTypeName, true));
    if (confirm == nullptr) {
        // No popup will appear, so the lock taken by the press is released here.
        gacha::setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    confirm->setGachaType(kind);
    confirm->refreshView();
    // A confirmation that already has a parent is only refreshed with the new kind, not shown a
    // second time.
    if (confirm->getParent() == nullptr) {
        confirm->setModal(true);
        confirm->show(gacha::topNode(), true);
    }
}

void GachaList::getTimeFromServer() {
    msg::RecruitData query;
    query.set_lefttime(0);
    query.set_recruittoken(0);
    query.set_goldnum(0);
    CmdHandler::instance()->send_protomsg(query);
}

bool GachaList::isCounting() const {
    // Asks the scheduler itself, so no separate flag can fall out of step with the timer.
    return isScheduled(engine::Scheduler::selectorKey(&GachaList::updataTimeLeft));
}

// Takes a new countdown, redraws and restarts the timer. The first step runs at once rather than a
// second later, so the label never shows an old time. A value of zero goes straight to the
// free-draw look.
void GachaList::startTimeLeft(int seconds) {
    _timeLeft = seconds;
    refreshView();
    if (_timeLeft > 0) {
        ui::setShown(_timeLeftLabel, true);
    }
    // One timer per panel: a new countdown re-arms it.
    unschedule(&GachaList::updataTimeLeft);
    // Read before the first step, which already lowers _timeLeft. For one second, that step shows
    // 00:00:01 and leaves 0; testing afterwards would start no timer, and the switch to the free
    // look would not happen.
    const bool counting = _timeLeft > 0;
    updataTimeLeft(0.0f);
    if (counting) {
        schedule(&GachaList::updataTimeLeft, 1.0f);
    }
}

void GachaList::showTimeLabel() {
    const int s = _timeLeft;
    char text[32];
    // 3725 seconds give 01:02:05. Hours are not wrapped into days, so 90000 seconds show as
    // 25:00:00.
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    ui::setText(_timeLeftLabel, text);
}

void GachaList::updataTimeLeft(float /*dt*/) {
    // The label is written before the decrement, so during the countdown _timeLeft is one less
    // than the time shown.
    showTimeLabel();
    if (_timeLeft > 0) {
        --_timeLeft;
        return;
    }
    // At zero the timer removes itself, and the labels change to the free draw.
    unschedule(&GachaList::updataTimeLeft);
    ui::setShown(_timeLeftLabel, false);
    ui::setText(_timeCatLabel, "（本次招募免费）");
    if (_timeCatLabel != nullptr) {
        _timeCatLabel->setColor(engine::Color3B(0, 255, 0));
    }
    // The lock is tested again because this step doesn't go through refreshView; a locked kind
    // must not show the badge.
    const bool single = gacha::unlocked(UNLOCK_RECRUIT_SECOND);
    ui::setShown(_gachaNum2, single);
    ui::setShown(_gachaNumFrame2, single);
    if (single) {
        ui::setText(_gachaNum2, "1");
    }
}

void GachaList::setLeftCritTime(int draws) {
    _leftCritTime = draws;
    ui::setText(_labelLayerNum, gacha::number(draws));
    // Exactly one of the two layers is visible: the first while draws remain, the second at zero.
    ui::setShown(_labelLayer1, draws != 0);
    ui::setShown(_labelLayer2, draws == 0);
}

void GachaList::delayUnLock(float delay) {
    // A wait already running is kept as it is; a second call neither extends nor restarts it.
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    // Runs once after the delay, under a key of its own, apart from the countdown timer.
    scheduleOnce(
        kUnlockKey, [this](float) { cleanClickLock(); }, delay);
}

void GachaList::cleanClickLock() {
    // The flag and the input lock are cleared together, so a press that gets through again is not
    // turned away by the flag.
    _clickLock = false;
    gacha::setTopLock(EVENT_LOCK_NORMAL);
}
