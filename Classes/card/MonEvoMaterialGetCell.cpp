/*
 * Draws one stage row from the stage id set beforehand: the title comes from the map table, the
 * lock mark from the campaign progress or from the solo challenge data. The campaign check is
 * static, so the list panel runs the same check when a row is tapped and its answer agrees with
 * the mark.
 */
#include "MonEvoMaterialGetCell.h"

#include "GamePassInfo.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

namespace {

constexpr uint32_t kGatingChapterType = 3;

}  // namespace

MonEvoMaterialGetCell::MonEvoMaterialGetCell()
    : _members{"MonEvoMaterialGetCell.cpp", {ZOV_MEMBER("hasLock", hasLock), ZOV_MEMBER("title", title)}} {}

bool MonEvoMaterialGetCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

MonEvoMaterialGetCell::StageLock MonEvoMaterialGetCell::campaignLock(uint32_t stage) {
    const GamePassInfo* passes = GamePassInfo::instance();
    if (!passes->getPassInfoWithId(stage).isOpen) {
        return kNotUnlocked;
    }
    const int32_t chapter = passes->getChapterIdWithpassId(stage);
    const int32_t previous = passes->getPreChapter(chapter);
    // A chapter without a predecessor, or with one of another type, skips this gate and goes on to
    // the level check.
    if (previous > 0 && tbx::mapcopydata(static_cast<unsigned>(previous)).type() == kGatingChapterType &&
        !passes->chapterAllPassWithId(static_cast<uint32_t>(previous))) {
        return kChapterNotCleared;
    }
    const SceneMainCharacter* player = getMainCharacter();
    // Without a player the level counts as 0, so a chapter that asks for level 1 or more reads as
    // locked.
    const uint32_t level = player != nullptr ? player->getUserLevel() : 0;
    // The chapter's own level is allowed: if it asks for 30, a player at 29 gets kLevelTooLow and
    // one at 30 passes.
    if (chapter > 0 && level < tbx::mapcopydata(static_cast<unsigned>(chapter)).level()) {
        return kLevelTooLow;
    }
    return kOpen;
}

void MonEvoMaterialGetCell::updateBaseInfo() {
    ui::setShown(hasLock, campaignLock(static_cast<uint32_t>(_passId)) != kOpen);
    ui::setText(title, tbx::mapdata(static_cast<unsigned>(_passId)).name());
}

void MonEvoMaterialGetCell::updateRefineInfo() {
    ui::setText(title, tbx::mapdata(static_cast<unsigned>(_passId)).name());
    if (SoloPassData* solo = getSoloPassData()) {
        if (const SoloMapInfo* info = solo->getMapInfoById(static_cast<unsigned>(_passId))) {
            ui::setShown(hasLock, !info->unlocked);
        }
    }
}
