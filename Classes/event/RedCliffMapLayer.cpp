/*
 * Runs the map panel: it owns a reference to the map scene, keeps the score and reset labels in
 * step with RedBattleData, and opens the stage view and the line-up on itself. onCreate builds the
 * scene; onEnter connects to the data's signals, which lead to updateLayer and
 * showBattleViewAtNode until onExit disconnects them. Both opened panels come from GuiManager and
 * may still hang on another parent, so they are moved here with their state kept. Button tags end
 * in pressButton, which leaves the panel, asks about a reset or reports that none is left.
 */
#include "RedCliffMapLayer.h"

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "ItemScreens.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "RedBattleData.h"
#include "RedBattleScene.h"
#include "RedBattleViewLayer.h"
#include "RedCliffBattleReady.h"
#include "RedRefreshTipLayer.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "notifymanager.h"

namespace {

const int kBackTag = 1;
const int kResetTag = 2;
const int kRankTag = 3;
const int kShopTag = 4;
const int kNoResetError = 17001;
const uint32_t kUnlocked = 2;
// The three z orders form a stack: the victory animation lies under the stage view, and the
// line-up covers both.
const int kVictoryZ = 999;
const int kStageViewZ = 1000;
const int kLineUpZ = 9999;
const char* const kVictoryFile = "UI_chibi_win";
const char* const kBackPanel = "PVEList2";
// The shop opens on its Dav Ozedi tab.
const int kShopEnterType = 3;
const int kShopEnterPanelType = 6;
const int kShopTab = 6;

// The origin is added because the visible area need not start at 0. With origin (0, 60) and size
// 960 x 520 the centre is (480, 320).
engine::Vec2 screenCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    return engine::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
}

}  // namespace

RedCliffMapLayer::RedCliffMapLayer()
    : _members{"RedCliffMapLayer.cpp",
               {
                   ZOV_MEMBER("secneBkgNode", _bkgNode),
                   ZOV_MEMBER("scoreLabel", _scoreLabel),
                   ZOV_MEMBER("restartLabel", _restartLabel),
                   ZOV_MEMBER("clear_effect_node", _clearEffect),
               }} {}

RedCliffMapLayer::~RedCliffMapLayer() {
    ui::releaseRetained(_scene);
}

bool RedCliffMapLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RedCliffMapLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RedCliffMapLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RedCliffMapLayer::onCreate() {
    CCBIPanel::onCreate();
    RedBattleScene* scene = RedBattleScene::create();
    // Without a scene the panel still opens: updateLayer checks _scene and then redraws just the
    // labels and the clear effect.
    if (scene == nullptr) {
        return;
    }
    ui::setRetained(_scene, scene);
    scene->showRedBattleScene();
    (_bkgNode != nullptr ? _bkgNode : static_cast<engine::Node*>(this))->addChild(scene);
}

void RedCliffMapLayer::onEnter() {
    CCBIPanel::onEnter();
    // Both handlers capture this, so the connections must be dropped in onExit, or a signal could
    // reach a panel that is off screen.
    _mapChanged = RedBattleData::signals().mapChanged.connect([this](bool full) { updateLayer(full); });
    _detailChanged = RedBattleData::signals().detailChanged.connect(
        [this](uint32_t mapId) { showBattleViewAtNode(mapId); });
    gamedata* game = gamedata::instance();
    // Flag kinds count from 1 and the state array from 0, so kind 5 is read at index 4. The
    // message goes out while the flag is not yet 2; storing 2 locally right after keeps the next
    // opening from sending it again.
    if (game->getFunEffectState()[kNewFlagKind - 1] != kNewFlagSeen) {
        newmassive::RedCliffNew seen;
        seen.set_red_cliff(2);
        CmdHandler::instance()->send_protomsg(seen);
        game->updateFunEffectState(kNewFlagKind, kNewFlagSeen);
    }
    ui::mainFrame().refreshBadges();
    game->setPassPanelName(msClassTypeName);
    const RedInfo* last = getRedBattleData()->getRedInfoById(kVictoryStage);
    // The animation needs a change into state 2: last state 1 and state 2 plays it, while 2 and 2
    // does not. A null record, when the stage is not stored, skips it.
    if (last != nullptr && last->lastState != 2 && last->state == 2) {
        showVictory();
    }
    refreshView();
    // The scene was already built in onCreate, so it is updated here without a reload.
    updateLayer(false);
    LuaHandleMsg::executeLuaScript(kOpenScriptEvent);
}

void RedCliffMapLayer::onExit() {
    _mapChanged.disconnect();
    _detailChanged.disconnect();
    // The mark holds for one visit. Unless setFromTask is called again, the back button of the
    // next visit leads to kBackPanel.
    _fromTask = false;
    CCBIPanel::onExit();
}

void RedCliffMapLayer::showVictory() {
    AnimateNode* win = AnimateActionManager::instance()->createAnimateNode(kVictoryFile);
    if (win == nullptr) {
        return;
    }
    win->setZOrder(kVictoryZ);
    win->setAnimateAutoRemove(true);
    win->setPosition(screenCentre());
    addChild(win, kVictoryZ);
    // The delegate brings the end of the animation to completedAnimationSequenceNamed below, which
    // unlocks events on the top layer.
    win->setAniDelegate(this);
}

void RedCliffMapLayer::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* /*name*/,
                                                       bool /*isList*/, bool /*isLoop*/) {
    // Asks for the top layer at the moment the animation ends, which may be a different one from
    // when it began, or none.
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(kUnlocked);
    }
}

void RedCliffMapLayer::updateLayer(bool reload) {
    RedBattleData* data = getRedBattleData();
    if (_scoreLabel != nullptr) {
        ui::setText(_scoreLabel, std::to_string(data->getScore()));
    }
    if (_restartLabel != nullptr) {
        ui::setText(_restartLabel, std::to_string(data->getLeftRefreshNum()));
    }
    if (_scene != nullptr) {
        // The reload comes before updateSceneLayer, so that the update works on the rebuilt scene
        // and not on what the reload replaces.
        if (reload) {
            _scene->reloadScene();
        }
        _scene->updateSceneLayer();
    }
    // Both conditions are needed: with no reset left the effect stays hidden even on a cleared
    // map.
    ui::setShown(_clearEffect, data->getLeftRefreshNum() != 0 && data->isRedBattleClear());
}

void RedCliffMapLayer::showBattleViewAtNode(uint32_t mapId) {
    auto* view =
        dynamic_cast<RedBattleViewLayer*>(GuiManager::instance()->getOrCreatePanel("RedBattleViewLayer"));
    if (view == nullptr) {
        return;
    }
    if (view->getParent() != this) {
        if (view->getParent() != nullptr) {
            // Removal drops the parent's reference, which could be the last one. The extra retain
            // keeps the view alive until addChild takes its own, and autorelease balances it.
            // Cleanup false keeps its running actions and timers.
            view->retain();
            view->removeFromParentAndCleanup(false);
            view->autorelease();
        }
        addChild(view);
    }
    view->setPosition(screenCentre());
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor respected and set to (0.5, 0.5), the middle of the view lands on the screen
    // centre; otherwise its lower left corner would.
    view->ignoreAnchorPointForPosition(false);
    view->setZOrder(kStageViewZ);
    view->updateLayer(mapId);
}

void RedCliffMapLayer::showBattleReady(uint32_t mapId) {
    auto* ready =
        dynamic_cast<RedCliffBattleReady*>(GuiManager::instance()->getOrCreatePanel("RedCliffBattleReady"));
    if (ready == nullptr) {
        return;
    }
    // Here the line-up is detached even from this panel, because the addChild below runs in every
    // case and needs a node without a parent.
    if (ready->getParent() != nullptr) {
        ready->retain();
        ready->removeFromParentAndCleanup(false);
        ready->autorelease();
    }
    addChild(ready);
    // The stage id is stored before refreshView, so the rebuild already has the new stage.
    ready->setMapId(static_cast<int>(mapId));
    ready->refreshView();
    ready->setZOrder(kLineUpZ);
}

void RedCliffMapLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives tag 0, which pressButton ignores.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RedCliffMapLayer::pressButton(int tag) {
    ui::MainFrame& frame = ui::mainFrame();
    switch (tag) {
        case kBackTag:
            if (frame.present()) {
                // Opened from a task, the panel returns along the frame's own history; otherwise
                // it goes to a fixed panel.
                if (_fromTask) {
                    frame.goBack();
                } else {
                    frame.switchTo(kBackPanel, false);
                }
            }
            break;
        case kResetTag:
            // The tip layer opens while a reset is left; at 0 the player gets error 17001 instead.
            if (getRedBattleData()->getLeftRefreshNum() != 0) {
                RedRefreshTipLayer::showRedRefreshTipLayer();
            } else {
                notifymanager::instance()->showMsgErrorCode(kNoResetError, nullptr, notifymanager::Notify2,
                                                            0.0f);
            }
            break;
        case kRankTag:
            frame.switchTo("RedCliffRank", false);
            break;
        case kShopTag:
            frame.switchTo("NewPvpShopPanel", false);
            // Through the main screen's item screens: the shop's panels link this library.
            mainscreen::itemScreens().pvpShopEnter(kShopEnterType, kShopEnterPanelType, kShopTab, false);
            break;
        default:
            break;
    }
}
