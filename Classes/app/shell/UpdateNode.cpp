#include "UpdateNode.h"

#include <unistd.h>

#include <atomic>

#include "BattleControl.h"
#include "CastleWarData.h"
#include "CmdHandler.h"
#include "GameScene.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "NetErrorManager.h"
#include "ResourceManager.h"
#include "SessionLog.h"
#include "SoundSystem.h"
#include "gameconfig.h"

namespace {
std::atomic<unsigned> g_sleepUs{1000};
}

void UpdateNode::setFrameSleepUs(unsigned us) {
    g_sleepUs.store(us);
}

UpdateNode* UpdateNode::create() {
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

void UpdateNode::runPanels() {
    GuiManager::instance()->run();
}

void UpdateNode::runResources() {
    Zov::ResourceManager::instance()->run();
}

void UpdateNode::runSound() {
    getSoundSystem()->update();
}

void UpdateNode::runBattleScene() {
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        scene->timer();
    }
}

void UpdateNode::runBattle(float dt) {
    BattleControl::instance()->update(dt);
}

void UpdateNode::runCastleWar(float dt) {
    // The frames run before the tables are read: the store is built by its
    // first real use, after them, or its table counts would stay 0.
    if (!CastleWarData::exists()) {
        return;
    }
    CastleWarData* war = CastleWarData::instance();
    if (war->isInCastleWar()) {
        war->updateCastleInfo(dt);
    }
}

void UpdateNode::update(float dt) {
    CmdHandler* connection = CmdHandler::instance();

    // The job thread's deferred changes first, so every reply drained below is
    // routed under the state its command was sent in.
    connection->update();
    connection->socket_proc();
    engine::Node::update(dt);
    runPanels();
    runResources();
    runSound();
    if (GameState::get() != GameState::Null) {
        NetErrorManager::instance()->checkOverTimeMsg();
    }
    runBattleScene();
    runBattle(dt);
    runCastleWar(dt);
    gameconfig* flags = gameconfig::instance();
    if (flags->getIsGameRun() && GameTime::instance()->heartbeatLost()) {
        connection->exitConnect();
        GameState::set(GameState::Null);
        net::sessionLog("30s无心跳后进行提示");
        GuiManager::instance()->setIsShowReLogin(true);
        flags->setIsGameRun(false);
    }
    if (unsigned us = g_sleepUs.load()) {
        usleep(us);
    }
}
