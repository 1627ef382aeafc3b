/*
 * Shows a level-up as before and after numbers, with a preview of a coming function when one is
 * found. The initView forms turn their different sources into one Values, and fill writes it to
 * the labels after showPreview has chosen the large or the small layout. That choice is kept in
 * _largeUI and read again when an animation sequence ends, to pick the button group to show, so
 * the popup should be filled before then. Confirming removes the popup and may tell the Lua
 * scripts, while sharing puts a card on top of it.
 */
#include "RoleLevelUp.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BattleResultActions.h"
#include "CardScreens.h"
#include "LuaHandleMsg.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "characterunlockdata.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr const char* kShareCard = "ShareStar";
constexpr const char* kShineKey = "RoleLevelUp::unLockEffect";
constexpr int kIconZOrder = 10;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A template because the numbers go to both LabelTTF and LabelBMFont fields; a null label is
// skipped.
template <class Label>
void setNumber(Label* label, uint32_t value) {
    if (label != nullptr) {
        label->setString(std::to_string(value));
    }
}

// The cap comes from the character table by level, not from the records passed in.
uint32_t maxStrengthOf(uint32_t level) {
    return tbx::characterdata(level).maxstrength();
}

}  // namespace

// Each string must equal the member name in the layout, since nodes are bound by it in
// onAssignCCBMemberVariable.
RoleLevelUp::RoleLevelUp()
    : _members{"RoleLevelUp.cpp",
               {
                   ZOV_MEMBER("oldLevel", _oldLevelLabel),
                   ZOV_MEMBER("newLevel", _newLevelLabel),
                   ZOV_MEMBER("oldTili", _oldTiliLabel),
                   ZOV_MEMBER("newTili", _newTiliLabel),
                   ZOV_MEMBER("oldMaxTili", _oldMaxTiliLabel),
                   ZOV_MEMBER("newMaxTili", _newMaxTiliLabel),
                   ZOV_MEMBER("oldMaxLabel", _oldMaxLabel),
                   ZOV_MEMBER("newMaxLabel", _newMaxLabel),
                   ZOV_MEMBER("confirmBtn", _confirmBtn),
                   ZOV_MEMBER("OKWriting", _okWriting),
                   ZOV_MEMBER("smallUI", _smallUINode),
                   ZOV_MEMBER("largeUI", _largeUINode),
                   ZOV_MEMBER("title", _title),
                   ZOV_MEMBER("desc", _desc),
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pShareNodeLarge", _shareNodeLarge),
                   ZOV_MEMBER("m_pOkBtnNodeLarge", _okBtnNodeLarge),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
                   ZOV_MEMBER("m_pShareBtnLarge", _shareBtnLarge),
               }} {
    // The callback captures this, so the registration must not outlive the popup; the destructor
    // takes it out under the same name.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

RoleLevelUp::~RoleLevelUp() {
    // Asking for the centre only if it exists avoids creating a new one during shutdown just to
    // remove an observer.
    if (engine::NotificationCenter* centre = engine::NotificationCenter::getInstanceIfExists()) {
        centre->removeObserver(this, kShareOk);
    }
    // Gives back the reference that unLockEffect took; _shine may still be null if the effect
    // never ran.
    ui::releaseRetained(_shine);
}

void RoleLevelUp::onCreate() {
    CCBIPanel::onCreate();
    // All four start hidden because completedAnimationSequenceNamed shows just one of them and
    // hides none.
    for (engine::Node* group : {_shareNode, _okBtnNode, _shareNodeLarge, _okBtnNodeLarge}) {
        setShown(group, false);
    }
}

void RoleLevelUp::onEnter() {
    CCBIPanel::onEnter();
    // Paired with onExit, which sets the normal mode again. Without that the lock would stay on
    // after the popup has gone.
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void RoleLevelUp::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void RoleLevelUp::initView(const Cmd::CharacterMainData& before, const Cmd::CharacterMainData& after) {
    const SceneMainCharacter* player = getMainCharacter();
    Values values;
    // The player's current level is preferred to the one in the record, which serves only when
    // there is no player. Call this before the player's level is updated, or both sides show the
    // new level.
    values.oldLevel = player != nullptr ? player->getUserLevel() : before.level;
    values.newLevel = after.level;
    values.oldTili = before.strength;
    values.newTili = after.strength;
    values.oldSecond = before.spare3;
    values.newSecond = after.spare3;
    fill(values);
}

void RoleLevelUp::initView(const Cmd::CharacterMainData* after) {
    // The stored record is read at the time of the call, so this form must run before the new
    // record replaces it.
    const Cmd::CharacterMainData* before = getMainData();
    if (after != nullptr && before != nullptr) {
        initView(*before, *after);
    }
}

void RoleLevelUp::initView(const stBattleReward& reward) {
    Values values;
    values.oldLevel = reward.oldLevel;
    values.newLevel = reward.newLevel;
    values.oldTili = reward.oldTili;
    values.newTili = reward.newTili;
    // The second value comes straight from the reward here, whereas the record forms take it from
    // spare3.
    values.oldSecond = reward.oldMaxValue;
    values.newSecond = reward.newMaxValue;
    fill(values);
}

// Takes the first row in id order whose level is at least the new one, which is the nearest only
// if rows ascend by level. With rows at 5, 10 and 15, level 10 picks the second row and schedules
// the shine, level 7 picks the same row without it, and level 16 finds none and shows the small
// layout.
void RoleLevelUp::showPreview(uint32_t newLevel) {
    const pb::characterunlockdata_unlock* preview = nullptr;
    SceneMainCharacter* player = getMainCharacter();
    if (player != nullptr && player->funIsUnlock(UNLOCK_NEXT_PREVIEW)) {
        const unsigned rows = static_cast<unsigned>(tbx::characterunlockdata().count());
        bool unlocksNow = false;
        // Table ids start at 1, so the loop runs up to and including the row count. It goes on
        // after the preview is found, to learn whether any row unlocks at exactly this level.
        for (unsigned id = 1; id <= rows; ++id) {
            const pb::characterunlockdata_unlock& row = tbx::characterunlockdata(id);
            if (preview == nullptr && row.level() >= newLevel) {
                preview = &row;
            }
            unlocksNow = unlocksNow || row.level() == newLevel;
        }
        if (preview != nullptr && unlocksNow) {
            // The shine waits for kShineDelay instead of starting with the popup; unLockEffect
            // checks the icon again when it runs.
            scheduleOnce(
                kShineKey, [this](float) { unLockEffect(); }, kShineDelay);
        }
    }
    // Without a preview, because the function is locked, the player is missing or no row is high
    // enough, the small layout is used and its texts are left alone.
    _largeUI = preview != nullptr;
    setShown(_largeUINode, _largeUI);
    setShown(_smallUINode, !_largeUI);
    setShown(_title, _largeUI);
    setShown(_desc, _largeUI);
    setShown(_icon, _largeUI);
    if (preview == nullptr) {
        return;
    }
    if (_title != nullptr) {
        _title->setString(preview->title());
    }
    if (_desc != nullptr) {
        _desc->setString(preview->des());
    }
    ui::showFrame(_icon, preview->icon());
}

void RoleLevelUp::fill(const Values& values) {
    showPreview(values.newLevel);
    // The old and new caps are both looked up by level, so levels 20 and 21 read the maxstrength
    // of rows 20 and 21.
    setNumber(_oldLevelLabel, values.oldLevel);
    setNumber(_oldTiliLabel, values.oldTili);
    setNumber(_oldMaxTiliLabel, maxStrengthOf(values.oldLevel));
    setNumber(_oldMaxLabel, values.oldSecond);
    setNumber(_newLevelLabel, values.newLevel);
    setNumber(_newTiliLabel, values.newTili);
    setNumber(_newMaxTiliLabel, maxStrengthOf(values.newLevel));
    setNumber(_newMaxLabel, values.newSecond);
    // Kept for the getters; _newLevel is also what the share card receives later.
    _oldLevel = values.oldLevel;
    _newLevel = values.newLevel;
    _oldTili = values.oldTili;
    _newTili = values.newTili;
}

void RoleLevelUp::unLockEffect() {
    if (_icon == nullptr) {
        return;
    }
    // The shine is made once and reused. A failed attempt returns with _shine still null, so a
    // later call tries again.
    if (_shine == nullptr) {
        engine::AnimationManager* manager = nullptr;
        AnimateNode* node = AnimateActionManager::instance()->createAniNode(
            kShineAnimation, AnimateNode::msClassTypeName, &manager);
        engine::Node* parent = _icon->getParent();
        // All three are checked before anything is stored or attached, so a failure changes
        // neither the icon's order nor _shine.
        if (node == nullptr || node->getTypeName() != AnimateNode::msClassTypeName || parent == nullptr) {
            return;
        }
        // The manager comes back through the last argument of createAniNode and is handed to the
        // node that it belongs to.
        node->setAniManager(manager);
        ui::setRetained(_shine, node);
        // The icon is raised above siblings of lower order. The shine can copy its position
        // unchanged because both have the same parent.
        parent->reorderChild(_icon, kIconZOrder);
        _shine->setPosition(_icon->getPosition());
        parent->addChild(_shine);
    }
    _shine->setVisible(true);
}

void RoleLevelUp::completedAnimationSequenceNamed(const char* name) {
    CCBIPanel::completedAnimationSequenceNamed(name);
    // A layout without the small share group gets no button group at all, even if others are
    // bound.
    if (_shareNode == nullptr) {
        return;
    }
    // The name is not examined, so the end of any sequence brings up the buttons; a repeat shows
    // the same group while the conditions hold. For example, the large layout with sharing allowed
    // shows _shareNodeLarge, and on platform 3 it shows _okBtnNodeLarge.
    const bool share = !mainscreen::mainServices().isReview() &&
                       mainscreen::mainServices().loginPlatform() != kNoSharePlatform;
    engine::Node* group =
        share ? (_largeUI ? _shareNodeLarge : _shareNode) : (_largeUI ? _okBtnNodeLarge : _okBtnNode);
    setShown(group, true);
}

void RoleLevelUp::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    if (node->getTag() == kConfirmTag) {
        // Read before the removal, because release below may destroy the popup and its members
        // with it.
        const bool inBattle = getInBattle();
        // The parent may hold the last reference.
        retain();
        removeFromParentAndCleanup(true);
        release();
        // The scripts run after the popup has left its parent, and this branch uses the local copy
        // and a constant, no member data.
        if (!inBattle) {
            LuaHandleMsg::executeLuaScript(kLevelUpSeenEvent);
        }
    } else if (node->getTag() == kShareTag) {
        // The card becomes a child of the popup, which stays open beneath it and takes the card
        // along when it is removed.
        if (Panel* card = ZovGuiManager::createPanelOnly(kShareCard)) {
            addChild(card);
            mainscreen::cardScreens().shareStarUpdateLayerRole(card, _newLevel);
        }
    }
}

void RoleLevelUp::shareSuccCallBack() {
    // Both layouts' buttons are disabled without asking which is in use. Nothing here enables them
    // again, so they stay off for the life of this popup.
    for (engine::ControlButton* button : {_shareBtn, _shareBtnLarge}) {
        if (button != nullptr) {
            button->setEnabled(false);
        }
    }
}

RoleLevelUp* RoleLevelUp::findOn(engine::Node* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    // Looks at direct children only and returns the first match; a popup nested deeper is not
    // found.
    for (engine::Node* child : parent->getChildren()) {
        if (auto* popup = dynamic_cast<RoleLevelUp*>(child)) {
            return popup;
        }
    }
    return nullptr;
}

bool RoleLevelUp::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // A name that _members does not take is offered to the base class, so members bound there keep
    // working.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RoleLevelUp::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    // The share and confirm buttons of both layouts resolve to one handler, which tells them apart
    // by tag.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RoleLevelUp::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
