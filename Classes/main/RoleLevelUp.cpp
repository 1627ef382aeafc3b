#include "RoleLevelUp.h"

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
