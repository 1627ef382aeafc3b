/*
 * Fills a before-and-after panel from two card records and answers its buttons. Loading the layout
 * binds the labels and the button selector by name, onCreate then picks the share node or the OK
 * node, and setJinjieData writes the figures and keeps the new base id and equip level. Those two
 * values are what the buttons later pass on, so the data has to be set before a button is pressed.
 * A share-success notification, observed for the whole life of the object, disables the share
 * button.
 */
#include "JinjieHint.h"

#include <cstdio>

#include "CardUiServices.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainServices.h"
#include "TopUILayerBase.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr const char* kShareCard = "ShareStar";
constexpr int kNoSharePlatform = 3;

// Formats one number through a 32-byte buffer. A uint32_t has at most ten digits, so both patterns
// used here fit: 12 with "%u%%" gives "12%".
std::string printed(const char* pattern, uint32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

JinjieHint::JinjieHint()
    : _members{"JinjieHint.cpp",
               {ZOV_MEMBER("m_pOldFightPoint", m_pOldFightPoint),
                ZOV_MEMBER("m_pOldCritical", m_pOldCritical), ZOV_MEMBER("m_pOldTough", m_pOldTough),
                ZOV_MEMBER("m_pOldAcc", m_pOldAcc), ZOV_MEMBER("m_pOldDodge", m_pOldDodge),
                ZOV_MEMBER("m_pFightPoint", m_pFightPoint), ZOV_MEMBER("m_pCritical", m_pCritical),
                ZOV_MEMBER("m_pTough", m_pTough), ZOV_MEMBER("m_pAcc", m_pAcc),
                ZOV_MEMBER("m_pDodge", m_pDodge), ZOV_MEMBER("m_pShareNode", m_pShareNode),
                ZOV_MEMBER("m_pOkBtnNode", m_pOkBtnNode), ZOV_MEMBER("m_pShareBtn", m_pShareBtn)}} {
    // The observer captures this, so it must not outlive the panel; the destructor removes it
    // under the same name.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

JinjieHint::~JinjieHint() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool JinjieHint::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    // Names that the binding table does not take go on to CCBIPanel, so the base class can still
    // bind its own.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler JinjieHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &JinjieHint::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void JinjieHint::onCreate() {
    CCBIPanel::onCreate();
    // One condition drives both nodes, so exactly one of them is asked to show: review mode or
    // platform 3 gives OK, anything else gives share.
    const bool okOnly = mainscreen::mainServices().isReview() ||
                        mainscreen::mainServices().loginPlatform() == kNoSharePlatform;
    ui::setShown(m_pShareNode, !okOnly);
    ui::setShown(m_pOkBtnNode, okOnly);
}

void JinjieHint::setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after) {
    ui::setText(m_pOldFightPoint, printed("%u", before.fightingCapacity));
    ui::setText(m_pOldCritical, printed("%u%%", before.critical));
    ui::setText(m_pOldTough, printed("%u%%", before.tough));
    ui::setText(m_pOldAcc, printed("%u%%", before.acc));
    ui::setText(m_pOldDodge, printed("%u%%", before.dodge));
    ui::setText(m_pFightPoint, printed("%u", after.fightingCapacity));
    ui::setText(m_pCritical, printed("%u%%", after.critical));
    ui::setText(m_pTough, printed("%u%%", after.tough));
    ui::setText(m_pAcc, printed("%u%%", after.acc));
    ui::setText(m_pDodge, printed("%u%%", after.dodge));
    // Both come from the record after the advancement, so the script event and the share card
    // refer to the new state.
    _heroId = after.baseid;
    _gearLevel = after.equipLevel;
}

void JinjieHint::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node gets tag -1, which matches neither button, and the press
    // does nothing.
    const int tag = node != nullptr ? node->getTag() : -1;
    if (tag == kOkTag) {
        // The script runs before the removal because removing the panel may destroy it, and
        // _heroId is read here.
        LuaHandleMsg::executeLuaScript(kOkEvent, static_cast<int>(_heroId));
        removeFromParentAndCleanup(true);
    } else if (tag == kShareTag) {
        GuiManager* gui = GuiManager::instance();
        Panel* share = gui->createPanel(kShareCard);
        TopUILayerBase* top = gui->getTopUILayer();
        if (share == nullptr || top == nullptr) {
            return;
        }
        // The share panel is shown first and filled afterwards; this panel stays open beneath it.
        share->show(top, true);
        card::cardUiServices().shareJinjie(share, _heroId, static_cast<int>(_gearLevel));
    }
}

void JinjieHint::shareSuccCallBack() {
    if (m_pShareBtn != nullptr) {
        m_pShareBtn->setEnabled(false);
    }
}
