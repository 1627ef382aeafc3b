/*
 * Shows the result of a finished meal and offers to share it. onCreate picks between the share
 * node and the plain OK node, initView fills in the numbers and copies two of them to the session,
 * and press acts on the button's tag. From construction to destruction the panel listens for
 * kShareOk, which greys out the share button.
 */
#include "EatBunsGetLayer.h"

#include <cstdio>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampBunsRules.h"
#include "CampPanel.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"

namespace {

using activity::tagOf;

}  // namespace

EatBunsGetLayer::EatBunsGetLayer()
    : _members{"EatBunsGetLayer.cpp",
               {
                   ZOV_MEMBER("m_pTextLabel", _textLabel),
                   ZOV_MEMBER("m_pEatNumLabel", _eatNumLabel),
                   ZOV_MEMBER("m_pBeyondCity", _beyondCity),
                   ZOV_MEMBER("m_pEatTopIcon", _eatTopIcon),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // The callback captures this, so the destructor must remove the observer. The button is
    // checked on each call because the notice can come before the panel's members are bound.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk, [this](engine::Ref*) {
        if (_shareBtn != nullptr) {
            _shareBtn->setEnabled(false);
        }
    });
}

EatBunsGetLayer::~EatBunsGetLayer() {
    // At shutdown the centre may already be gone; asking only for an existing one avoids creating
    // it again here.
    if (engine::NotificationCenter* centre = engine::NotificationCenter::getInstanceIfExists()) {
        centre->removeObserver(this, kShareOk);
    }
}

bool EatBunsGetLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EatBunsGetLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EatBunsGetLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EatBunsGetLayer::onCreate() {
    CCBIPanel::onCreate();
    ui::setShown(_shareNode, false);
    ui::setShown(_okBtnNode, false);
    // Review mode and the platform kNoSharePlatform get the plain OK node, so exactly one of the
    // two nodes is shown.
    if (mainscreen::mainServices().isReview() ||
        mainscreen::mainServices().loginPlatform() == kNoSharePlatform) {
        ui::setShown(_okBtnNode, true);
    } else {
        ui::setShown(_shareNode, true);
    }
}

std::string EatBunsGetLayer::shareText(uint32_t share) {
    char text[32];
    // The share is in hundredths of a percent: 1234 becomes 12.34 and prints as "12.34%".
    std::snprintf(text, sizeof(text), "%0.2f%%", static_cast<double>(static_cast<float>(share) / 100.0f));
    return text;
}

void EatBunsGetLayer::initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share) {
    ui::setShown(_eatTopIcon, top);
    ui::setText(_eatNumLabel, std::to_string(eaten));
    char text[64];
    std::snprintf(text, sizeof(text), "总共获得%d点体力", static_cast<int>(tili));
    ui::setText(_textLabel, text);
    ui::setText(_beyondCity, shareText(share));
    gamedata* session = gamedata::instance();
    // Only the buns eaten and the share are kept for later; the stamina and the top-eater flag are
    // just shown.
    session->setEatBunsNum(eaten);
    session->setEatBunsRank(share);
}

void EatBunsGetLayer::press(int tag) {
    if (tag == 8) {
        // The popup is taken off the panel stack before the main frame switches to the camp hub.
        GuiManager::instance()->popPanel();
        ui::mainFrame().switchTo(CampPanel::msClassTypeName, false);
    } else if (tag == 1) {
        activity::showOnTop(ZovGuiManager::createPanelOnly("ShareChibaozi"));
    }
}

void EatBunsGetLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
