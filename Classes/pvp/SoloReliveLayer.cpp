/*
 * Offers to continue a lost battle and sends the player's answer. onEnter takes the map id from
 * BattleControl and refreshView draws the drops, the price and the gold owned. reliveUnit checks
 * the gold and then the time gap before it sends CardRelive, and leaves the panel up; cancelRelive
 * tells the scene that no relive follows and removes the panel. The top layer is locked from
 * onEnter to onExit.
 */
#include "SoloReliveLayer.h"

#include <cstdio>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "GameScene.h"
#include "SceneMainCharacter.h"
#include "SoloPanels.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "notifymanager.h"

SoloReliveLayer::SoloReliveLayer()
    : _members{"SoloReliveLayer.cpp",
               {ZOV_MEMBER("castGoldLabel", _castGoldLabel), ZOV_MEMBER("totalGoldLabel", _totalGoldLabel),
                ZOV_MEMBER("reliveRoot", _reliveRoot)}} {}

bool SoloReliveLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloReliveLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "reliveUnit") {
        return engine::controlHandler(this, &SoloReliveLayer::reliveUnit);
    }
    if (target == this && selectorName == "cancelRelive") {
        return engine::controlHandler(this, &SoloReliveLayer::cancelRelive);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloReliveLayer::onEnter() {
    solo::lockTopLayer(true);
    CCBIPanel::onEnter();
    // The battle puts the offer up; its stage is the battle's map.
    setMapID(static_cast<uint32_t>(BattleControl::instance()->getMapId()));
    // Must follow setMapID, because the drops are looked up by _mapId.
    refreshView();
}

void SoloReliveLayer::onExit() {
    // Undoes the lock taken in onEnter; the two calls have to stay paired, or the top layer would
    // remain locked after the panel is gone.
    solo::lockTopLayer(false);
    CCBIPanel::onExit();
}

void SoloReliveLayer::refreshView() {
    // Every stage that may be continued offers it, not the solo ride's alone.
    solo::fillDropIcons(_reliveRoot, solo::reliveDrops(_mapId, BattleControl::instance()->getBattleType()));
    char text[1024];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(solo::nextRelivePrice()));
    solo::setText(_castGoldLabel, text);
    std::snprintf(text, sizeof text, "%u", SceneMainCharacter::instance()->getUserGold());
    solo::setText(_totalGoldLabel, text);
}

void SoloReliveLayer::reliveUnit(engine::Ref* /*sender*/, unsigned /*event*/) {
    const auto now = static_cast<int32_t>(engine::Director::getInstance()->getTotalTime());
    const uint32_t price = solo::nextRelivePrice();
    notifymanager* toasts = notifymanager::instance();
    // Tested before the time gap, so a refusal for lack of gold leaves _lastReliveTime alone. Gold
    // equal to the price is enough.
    if (SceneMainCharacter::instance()->getUserGold() < price) {
        toasts->showmsg("钻石不足", notifymanager::Notify2, 0.0f);
        return;
    }
    // The clock is cut to whole seconds and the comparison is strict: after a request at second
    // 10, seconds 11 to 13 are refused and 14 is accepted.
    if (now > _lastReliveTime + kReliveGap) {
        _lastReliveTime = now;
        CmdHandler::instance()->send_protomsg(battle::CardRelive());
        return;
    }
    toasts->showmsg("复活中 请稍后", notifymanager::Notify2, 0.0f);
}

void SoloReliveLayer::cancelRelive(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The scene is told first, since removing the panel may release it.
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        scene->relive(false);
    }
    removeFromParent();
}
