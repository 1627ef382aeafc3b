/*
 * Counts a card's stats up from the stored values to those of a new record, then hands the record
 * to the card manager. playDeveAni does both in one call, while the touch delegate, registered for
 * the time on stage, closes the screen.
 */
#include "MonEvoAniPanel.h"

#include "GameActions.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "engine/input/TouchDispatcher.h"

MonEvoAniPanel::MonEvoAniPanel()
    : _members{"MonEvoAniPanel.cpp",
               {ZOV_MEMBER("level", level), ZOV_MEMBER("blood", blood), ZOV_MEMBER("attack", attack),
                ZOV_MEMBER("defend", defend)}} {}

bool MonEvoAniPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void MonEvoAniPanel::onEnter() {
    CCBIPanel::onEnter();
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
}

void MonEvoAniPanel::onExit() {
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    CCBIPanel::onExit();
}

bool MonEvoAniPanel::ccTouchBegan(engine::Touch* /*touch*/) {
    closeMyPanel();
    return true;
}

void MonEvoAniPanel::closeMyPanel() {
    ui::mainFrame().switchInPlace("MonEvoStartPanel");
}

void MonEvoAniPanel::playDeveAni(const Cmd::CardData& result) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The old values are copied here, before resetDataAfterEvo stores the new ones; the other way
    // round a level going from 10 to 11 would count from 11 to 11. An unknown id skips the
    // counting, yet the record is still handed on.
    if (const MonsterCard* card = cards->getCardById(result.thisid)) {
        const struct {
            engine::Node* label;
            uint32_t from;
            uint32_t to;
        } counts[] = {{level, card->getLevel(), result.level},
                      {blood, card->getMaxHp(), result.maxhp},
                      {attack, card->getAttack(), result.attack},
                      {defend, card->getDefend(), result.defend}};
        for (const auto& count : counts) {
            // A label the layout did not supply is skipped without stopping the other counts.
            if (count.label != nullptr) {
                count.label->runAction(CCNumberAction::create(kCountSeconds, static_cast<int>(count.from),
                                                              static_cast<int>(count.to), "%d"));
            }
        }
    }
    cards->resetDataAfterEvo(result);
}
