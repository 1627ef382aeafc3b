/*
 * Drives one frame of the game: connection first, then scheduled node work, the hooks of the other
 * areas, the heartbeat check and a short pause. Empty hooks are skipped, so the loop also runs
 * before an area has filled in its entries.
 */
#include "UpdateNode.h"

#include <unistd.h>

#include <atomic>

#include "CmdHandler.h"
#include "GameState.h"
#include "GameTime.h"
#include "NetErrorManager.h"
#include "SessionHooks.h"
#include "SessionLog.h"

namespace {
std::atomic<unsigned> g_sleepUs{1000};
}

void UpdateNode::setFrameSleepUs(unsigned us) {
    g_sleepUs.store(us);
}

UpdateNode* UpdateNode::create() {
    // Returned without autorelease, so the caller holds the reference that new gave.
    UpdateNode* node = new UpdateNode();
    node->init();
    return node;
}

UpdateNode::UpdateNode() {
    onEnter();
    onEnterTransitionDidFinish();
    scheduleUpdate();
}

UpdateNode::~UpdateNode() {
    unscheduleUpdate();
}

void UpdateNode::update(float dt) {
    CmdHandler* connection = CmdHandler::instance();
    net::SessionHooks& hooks = net::sessionHooks();

    // The job thread's deferred changes first, so every reply drained below is
    // routed under the state its command was sent in.
    connection->update();
    connection->socket_proc();
    engine::Node::update(dt);
    if (hooks.guiRun) {
        hooks.guiRun();
    }
    if (hooks.resourceRun) {
        hooks.resourceRun();
    }
    if (hooks.soundUpdate) {
        hooks.soundUpdate();
    }
    // Leave-map requests are resent only while a game state is set.
    if (GameState::get() != GameState::Null) {
        NetErrorManager::instance()->checkOverTimeMsg();
    }
    if (hooks.battleSceneTimer) {
        hooks.battleSceneTimer();
    }
    if (hooks.battleUpdate) {
        hooks.battleUpdate(dt);
    }
    if (hooks.castleWarUpdate) {
        hooks.castleWarUpdate(dt);
    }
    // With no getIsGameRun hook this is false, and a lost heartbeat is not acted on here.
    const bool running = hooks.getIsGameRun && hooks.getIsGameRun();
    if (running && GameTime::instance()->heartbeatLost()) {
        connection->exitConnect();
        GameState::set(GameState::Null);
        net::sessionLog("30s无心跳后进行提示");
        if (hooks.setIsShowReLogin) {
            hooks.setIsShowReLogin(true);
        }
        if (hooks.setIsGameRun) {
            hooks.setIsGameRun(false);
        }
    }
    // Loaded once, so the test and the sleep use the same value; 0 skips the pause.
    if (unsigned us = g_sleepUs.load()) {
        usleep(us);
    }
}
