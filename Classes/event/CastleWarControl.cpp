/*
 * Runs castle-war events as a chain: adding a message queues it and tries to start it, and
 * starting one picks the execute method for its type, which opens the popup. An answer of 1 leaves
 * _isRunning set until CastleMsgFinish is called, and that call starts the next message. An answer
 * of 0 makes the runner call CastleMsgFinish itself.
 */
#include "CastleWarControl.h"

#include "CastleWarBattleLayer.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarFarmLose.h"
#include "CastleWarPopups.h"
#include "CastleWarWaitLayer.h"
#include "SessionLog.h"

void CastleWarControl::addCastleMsgAndRun(BaseCastleMsg* message) {
    if (message == nullptr) {
        return;
    }
    // The queue owns the raw pointer from here and deletes it, so it must come from new and the
    // caller must not delete it.
    _msgQueue.emplace_back(message);
    runNextCastleMsg();
}

void CastleWarControl::runNextCastleMsg() {
    if (_isRunning || _msgQueue.empty()) {
        return;
    }
    // Taken off the queue before it runs: a popup that finishes while it is
    // being opened must not meet this message again.
    std::unique_ptr<BaseCastleMsg> message = std::move(_msgQueue.front());
    _msgQueue.pop_front();
    _isRunning = true;
    int result = 1;
    switch (message->getType()) {
        case BaseCastleMsg::Fight:
            result = executeFightMsg(static_cast<const CastleFightMsg&>(*message));
            break;
        case BaseCastleMsg::Dead:
            result = executeDeadMsg(static_cast<const CastleDeadMsg&>(*message));
            break;
        case BaseCastleMsg::Wait:
            result = executeWaitMsg(static_cast<const CastleWaitMsg&>(*message));
            break;
        case BaseCastleMsg::FarmDead:
            result = executeFarmDeadMsg(static_cast<const CastleFarmDeadMsg&>(*message));
            break;
        default:
            break;  // no handler makes another kind; it waits for a popup's finish
    }
    message.reset();
    // CastleMsgFinish calls back into this method, so messages that open nothing are drained by
    // recursion: three skipped deaths in a row finish within one call.
    if (result == 0) {
        CastleMsgFinish();
    }
}

void CastleWarControl::CastleMsgFinish() {
    net::sessionLog("%s", "CastleMsgFinish");
    if (!_isRunning) {
        return;
    }
    _isRunning = false;
    runNextCastleMsg();
}

void CastleWarControl::cleanMsg() {
    _msgQueue.clear();
    _isRunning = false;
}

void CastleWarControl::relive() {
    // Marked before the finish below, which may start the next message at once. A marked death
    // stays queued and answers 0 on its turn.
    for (const std::unique_ptr<BaseCastleMsg>& message : _msgQueue) {
        if (message->getType() == BaseCastleMsg::Dead) {
            static_cast<CastleDeadMsg&>(*message).setSkipped(true);
        }
    }
    if (CastleWarDeadLayer* dead = castlewar::shownPanel<CastleWarDeadLayer>()) {
        dead->removeFromParent();
        // The popup's onExit stops its timer without telling the queue, so the end is reported
        // here.
        CastleMsgFinish();
    }
}

int CastleWarControl::executeFightMsg(const CastleFightMsg& message) {
    net::sessionLog("%s", "executeFightMsg");
    return CastleWarBattleLayer::showCastleWarBattleLayer(message.getAttackRet()) != nullptr ? 1 : 0;
}

int CastleWarControl::executeDeadMsg(const CastleDeadMsg& message) {
    net::sessionLog("%s", "executeDeadMsg");
    if (message.isSkipped()) {
        return 0;
    }
    CastleWarWaitLayer::closeCastleWarWaitLayer();
    return CastleWarDeadLayer::showCastleWarDeadLayer() != nullptr ? 1 : 0;
}

int CastleWarControl::executeWaitMsg(const CastleWaitMsg& /*message*/) {
    net::sessionLog("%s", "executeWaitMsg");
    return CastleWarWaitLayer::showCastleWarWaitLayer() != nullptr ? 1 : 0;
}

int CastleWarControl::executeFarmDeadMsg(const CastleFarmDeadMsg& message) {
    net::sessionLog("%s", "executeFarmDeadMsg");
    return CastleWarFarmLose::showCastleWarFarmLoseLayer(static_cast<int>(message.getWoodNum())) != nullptr
               ? 1
               : 0;
}
