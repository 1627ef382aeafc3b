/*
 * Shows one stage's name and puts the lock over it whenever lockText gives a reason; that check is
 * static, so it can also be asked without a cell.
 */
#include "EquipTipsSrc.h"

#include "GamePassInfo.h"
#include "NewEquipDrawing.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

EquipTipsSrc::EquipTipsSrc()
    : _members{"EquipTipsSrc.cpp",
               {ZOV_MEMBER("passName", _passName), ZOV_MEMBER("lockSprite", _lockSprite)}} {}

bool EquipTipsSrc::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTipsSrc::onResolveCCBCCControlSelector(engine::Ref* /*target*/,
                                                                   const std::string& /*selectorName*/) {
    return engine::ControlHandler();
}

void EquipTipsSrc::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// The tests run in order and the first failure gives the text: the stage itself not open, the
// previous chapter not fully passed, then the player's level. A previous chapter of 0 means there
// is none to finish. With a chapter level of 30, level 29 gets the level text and level 30 an
// empty string; without a main character the level test is skipped.
std::string EquipTipsSrc::lockText(int stage) {
    const GamePassInfo* passes = GamePassInfo::instance();
    const auto id = static_cast<uint32_t>(stage);
    const int32_t chapter = passes->getChapterIdWithpassId(id);
    const int32_t previous = passes->getPreChapter(chapter);
    if (!passes->getPassInfoWithId(id).isOpen ||
        (previous != 0 && !passes->chapterAllPassWithId(static_cast<uint32_t>(previous)))) {
        return "关卡未开启";
    }
    const uint32_t level = tbx::mapcopydata().get(static_cast<uint32_t>(chapter)).level();
    const SceneMainCharacter* player = getMainCharacter();
    if (player != nullptr && player->getUserLevel() < level) {
        return "下一章" + std::to_string(level) + "级开启";
    }
    return std::string();
}

void EquipTipsSrc::updateWithId(int stage) {
    _passId = stage;
    item::setShown(_lockSprite, !lockText(stage).empty());
    item::setText(_passName, tbx::mapdata().get(static_cast<uint32_t>(stage)).name());
}
