/*
 * Lists the city tiers with their unlock texts, marks the tier the player has reached, and opens a
 * text pop-up for the tier whose button is tapped. The layout's nodes arrive by name through the
 * binding, and refreshView skips a node that did not arrive. Entering locks events and fills the
 * view, and leaving puts the normal lock mode back. A tap hands nothing but the button's tag to
 * the pop-up, which reads the table for itself.
 */
#include "CityGuanDi.h"

#include "CityGuanDiTxT.h"
#include "GameCity.h"
#include "GuiManager.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "city_main.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

// The layout counts the marks from 0 and the labels from 1, yet index 0 of both arrays belongs to
// tier 1.
CityGuanDi::CityGuanDi()
    : _members{"CityGuanDi.cpp",
               {
                   ZOV_MEMBER("m_pChooseSp0", _choose[0]),
                   ZOV_MEMBER("m_pChooseSp1", _choose[1]),
                   ZOV_MEMBER("m_pChooseSp2", _choose[2]),
                   ZOV_MEMBER("m_pChooseSp3", _choose[3]),
                   ZOV_MEMBER("m_pChooseSp4", _choose[4]),
                   ZOV_MEMBER("m_pUnlockLabel1", _unlock[0]),
                   ZOV_MEMBER("m_pUnlockLabel2", _unlock[1]),
                   ZOV_MEMBER("m_pUnlockLabel3", _unlock[2]),
                   ZOV_MEMBER("m_pUnlockLabel4", _unlock[3]),
                   ZOV_MEMBER("m_pUnlockLabel5", _unlock[4]),
               }} {}

void CityGuanDi::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void CityGuanDi::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void CityGuanDi::refreshView() {
    // All marks go dark first, so a refresh after the city has grown does not leave the old tier
    // lit beside the new one.
    for (engine::Sprite* mark : _choose) {
        if (mark != nullptr) {
            mark->setVisible(false);
        }
    }
    // Row ids start at 1 and the array at 0: tier 3 reads row 3 and fills _unlock[2].
    for (int tier = 1; tier <= kTiers; ++tier) {
        if (engine::LabelTTF* label = _unlock[tier - 1]) {
            label->setString(tbx::city_main(static_cast<unsigned>(tier)).unlocktxt());
        }
    }
    // The city's own rule, so the mark and the city's art never disagree.
    const int reached = GameCity::cityTier();
    // The range test has to come before the index: a tier of 0 would read _choose[-1]. A tier
    // outside 1 to 5 leaves the list without a mark.
    if (reached >= 1 && reached <= kTiers && _choose[reached - 1] != nullptr) {
        _choose[reached - 1]->setVisible(true);
    }
}

void CityGuanDi::buttonCallback(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    auto* text = dynamic_cast<CityGuanDiTxT*>(ZovGuiManager::createPanelOnly(CityGuanDiTxT::msClassTypeName));
    if (text == nullptr) {
        return;
    }
    // The type goes in before the refresh, because the refresh picks its row by it; a new pop-up
    // still has type 0.
    text->setCellType(button->getTag());
    text->refreshView();
    text->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f));
}

// Without a parent the panel has already left, so a repeated tap ends here.
void CityGuanDi::clickClose(engine::Ref*, unsigned) {
    if (getParent() == nullptr) {
        return;
    }
    // The parent may hold the last reference while this callback still runs.
    retain();
    removeFromParentAndCleanup(true);
    release();
}

bool CityGuanDi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CityGuanDi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CityGuanDi::buttonCallback);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CityGuanDi::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
