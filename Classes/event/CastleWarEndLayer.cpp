/*
 * Turns one battle::CityBattleEnd into the panel's texts and its closing sequence, and serves its
 * two buttons. While the layout loads, named nodes go to the binding and the button selector is
 * answered with buttonCallback; the static opener then hands the message to updateLayer. Both
 * buttons share that one callback and are told apart by the sender's tag alone.
 */
#include "CastleWarEndLayer.h"

#include "CastleRankList.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPopups.h"
#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"

CastleWarEndLayer::CastleWarEndLayer()
    : _members{"CastleWarEndLayer.cpp",
               {
                   ZOV_MEMBER("scoreLabel", _scoreLabel),
                   ZOV_MEMBER("rankLabel", _rankLabel),
                   ZOV_MEMBER("winName", _winName),
               }} {}

bool CastleWarEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // A name the binding does not take goes on to the base class, so members the base knows can
    // still be bound.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarEndLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarEndLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

CastleWarEndLayer* CastleWarEndLayer::showCastleWarEndLayer(const battle::CityBattleEnd& message) {
    CastleWarEndLayer* panel = GuiManager::instance()->showCentredOnTopLayer<CastleWarEndLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

void CastleWarEndLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleWarEndLayer::updateLayer(const battle::CityBattleEnd& message) {
    // CopyFrom makes a deep copy, so _end stays valid after the caller's message is gone.
    _end.CopyFrom(message);
    castlewar::setText(_scoreLabel, castlewar::textf("%u", message.score()));
    castlewar::setText(_rankLabel, castlewar::textf("%u", message.rank()));
    castlewar::setText(_winName, message.win_team() + "获胜");
    runCCBAnimation(message.win_result() ? "in" : "lost", 0.0f);
}

void CastleWarEndLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives tag 0, which matches neither button, so the press does
    // nothing.
    const int tag = button != nullptr ? button->getTag() : 0;
    GuiManager* gui = GuiManager::instance();
    if (tag == kRankTag) {
        // The ranking opens beside the end panel, once.
        if (castlewar::shownPanel<CastleRankList>() == nullptr) {
            if (Panel* ranks = gui->createPanel(CastleRankList::msClassTypeName)) {
                ranks->show(gui->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f), nullptr);
            }
        }
    } else if (tag == kBackTag) {
        gui->switchToScene("GameMainUi");
        gui->getServices()->pauseEffect(kWarEffect);
        getCastleWarData()->setInCastleWar(false);
        // The retain and delayed release keep the panel alive until the pool drains; otherwise
        // removal from the parent could delete it while its own callback is still running.
        retain();
        autorelease();
        if (getParent() != nullptr) {
            removeFromParent();
        }
    }
}
