// The Dav Ozedi and solo-challenge rows of the dungeon handler: the event's
// map, stage detail and battle result, the solo stages, counters, results
// and sweeps, and the answer to a paid revive.
#include <memory>

#include "BattleControl.h"
#include "CopyCmdHandler.h"
#include "CopyCmdListener.h"
#include "EventResultActions.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "RedBattleData.h"
#include "SoloBattleEnd.h"
#include "SoloPassData.h"
#include "SoloReliveLayer.h"
#include "battle.pb.h"
#include "copy.pb.h"
#include "notifymanager.h"

namespace {

// A result ends the battle's wait for the server's answer.
void markAnswered() {
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        scene->setCleanState(GameScene::CleanAnswered);
    }
}

}  // namespace

void CopyCmdHandler::on_ChibiMapData(const battle::ChibiMapData& message) {
    // An open map redraws through the store's signal.
    RedBattleData* data = getRedBattleData();
    if (message.flag()) {
        data->setInitData(true);
        data->initRedInfo(message);
        copyCmdListener().redBattleMapEntered();
    } else {
        data->refreshRedInfo(message);
    }
}

void CopyCmdHandler::on_ChibiBattleDetailInfo(const battle::ChibiBattleDetailInfo& message) {
    // The open map shows the stage's battle view.
    getRedBattleData()->initDetailInfo(message);
}

void CopyCmdHandler::on_ChibiBattleResult(const battle::ChibiBattleResult& message) {
    markAnswered();
    std::unique_ptr<stRedBattleReward> action = stRedBattleReward::create();
    action->score = message.score();
    action->totalScore = message.total_score();
    action->isWin = message.iswin() ? 1 : 0;
    for (const battle::RewardData& reward : message.reward()) {
        action->addReward(reward.itemid(), reward.num());
    }
    BattleControl::instance()->pushActionCmd(std::move(action));
}

void CopyCmdHandler::on_CardRelive(const battle::CardRelive& message) {
    if (SoloReliveLayer* popup = ZovGuiManager::getPanel<SoloReliveLayer>()) {
        if (popup->getParent() != nullptr) {
            popup->removeFromParent();
        }
    }
    notifymanager* toasts = notifymanager::instance();
    BattleControl* control = BattleControl::instance();
    if (message.ret() == 0) {
        toasts->showMsgErrorCode(22003, nullptr, notifymanager::Notify2, 0.0f);
        control->setReliveNum(control->getReliveNum() + 1);
        control->showReliveAnimate();
        return;
    }
    toasts->showMsgErrorCode(message.ret() == 1 ? 22004 : 22005, nullptr, notifymanager::Notify2, 0.0f);
    if (GameScene* scene = control->getGameScene()) {
        scene->relive(false);
    }
}

void CopyCmdHandler::on_QianLiPassList(const copy::QianLiPassList& message) {
    getSoloPassData()->refreshPassInfo(message);
}

void CopyCmdHandler::on_QianLiInfo(const copy::QianLiInfo& message) {
    GuiManager::instance()->removeLoadingPanel(true);
    // The stage list follows the counters through the store's signal.
    SoloPassData* data = getSoloPassData();
    data->setFightNum(message.left());
    data->setTotalNum(message.total());
    data->setBuyNum(message.havebuy());
}

void CopyCmdHandler::on_QianLiGetThree(const copy::QianLiGetThree& message) {
    // The stage entry follows the stage results through the store's signal.
    getSoloPassData()->refreshPassInfo(message.data());
}

void CopyCmdHandler::on_QianLiReward(const copy::QianLiReward& message) {
    markAnswered();
    std::unique_ptr<stSoloEnd> action = stSoloEnd::create();
    action->mapId = message.data().mapid();
    action->star = message.data().star();
    action->isDouble = message.is_double() ? 1 : 0;
    for (const copy::QianLiRewardItem& item : message.items()) {
        action->addItem(item.objid(), item.objnum());
    }
    getSoloPassData()->refreshPassInfo(message.data());
    BattleControl::instance()->pushActionCmd(std::move(action));
}

void CopyCmdHandler::on_QianLiRaid(const copy::QianLiRaid& message) {
    if (SoloBattleEnd* panel = SoloBattleEnd::showSoloBattleEnd(message.data().mapid(),
                                                                static_cast<int>(message.data().star()))) {
        panel->updateLayer(message);
    }
}
