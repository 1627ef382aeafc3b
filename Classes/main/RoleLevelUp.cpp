#include "RoleLevelUp.h"

#include "BattleResultActions.h"
#include "SceneMainCharacter.h"

void RoleLevelUp::initView(const Cmd::CharacterMainData* after) {
    if (after == nullptr) {
        return;
    }
    if (const Cmd::CharacterMainData* before = getMainData()) {
        _oldLevel = before->level;
        _oldTili = before->strength;
    }
    _newLevel = after->level;
    _newTili = after->strength;
}

void RoleLevelUp::initView(const stBattleReward& reward) {
    _oldLevel = reward.oldLevel;
    _newLevel = reward.newLevel;
    _oldTili = reward.oldTili;
    _newTili = reward.newTili;
    _oldMax = reward.oldMaxValue;
    _newMax = reward.newMaxValue;
}

RoleLevelUp* RoleLevelUp::findOn(engine::Node* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : parent->getChildren()) {
        if (auto* popup = dynamic_cast<RoleLevelUp*>(child)) {
            return popup;
        }
    }
    return nullptr;
}
