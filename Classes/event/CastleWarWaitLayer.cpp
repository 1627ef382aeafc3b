#include "CastleWarWaitLayer.h"

#include "CastleWarControl.h"
#include "CastleWarPanelText.h"
#include "CastleWarPopups.h"
#include "GuiManager.h"
#include "engine/labels/LabelTTF.h"

namespace {

const char* const kTimerKey = "CastleWarWaitLayer.updateTime";

}  // namespace

CastleWarWaitLayer::CastleWarWaitLayer()
    : _members{"CastleWarWaitLayer.cpp", {ZOV_MEMBER("timeLabel", _timeLabel)}} {}

bool CastleWarWaitLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

CastleWarWaitLayer* CastleWarWaitLayer::showCastleWarWaitLayer() {
    bool added = false;
    CastleWarWaitLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarWaitLayer>(&added);
    if (popup == nullptr) {
        return nullptr;
    }
    if (added) {
        popup->resetTime();
    }
    popup->updateLayer();
    return popup;
}

void CastleWarWaitLayer::closeCastleWarWaitLayer() {
    if (CastleWarWaitLayer* popup = castlewar::shownPanel<CastleWarWaitLayer>()) {
        popup->removeFromParent();
    }
}

void CastleWarWaitLayer::resetTime() {
    _secondsLeft = castlewar::settingValue(kCooldownRow);
}

void CastleWarWaitLayer::updateLayer() {
    castlewar::setText(_timeLabel, castlewar::textf("攻击冷却中（%d）", _secondsLeft));
}

void CastleWarWaitLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    schedule(
        kTimerKey, [this](float dt) { updateTime(dt); }, 1.0f);
}

void CastleWarWaitLayer::onExit() {
    unschedule(kTimerKey);
    CCBIPanel::onExit();
}

void CastleWarWaitLayer::updateTime(float /*dt*/) {
    if (_secondsLeft != 0) {
        --_secondsLeft;
        updateLayer();
        return;
    }
    timeUp();
}

void CastleWarWaitLayer::timeUp() {
    // Off stage before the queue goes on: a next message of the same kind
    // then puts up a fresh popup instead of refilling this one, which would
    // vanish right after and leave the queue waiting for good. The timer may
    // hold the last call into it.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
