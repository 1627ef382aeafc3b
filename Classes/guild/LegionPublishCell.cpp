/*
 * Fills one list row from a position: the store turns the position into a dungeon id, the id
 * selects the table row for the texts, and the store's guild level and running instances decide
 * which overlays show. The layout's nodes are bound by name through onAssignCCBMemberVariable, and
 * updateLayer then writes to them. The duration format is static because the confirm dialog uses
 * it as well.
 */
#include "LegionPublishCell.h"

#include <cstdio>

#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"

// 90 minutes give "01:30:00". The seconds are fixed text, and two digits are a minimum width, so
// 6000 minutes give "100:00:00".
std::string LegionPublishCell::durationText(uint32_t minutes) {
    char text[1024];
    std::snprintf(text, sizeof text, "%02d:%02d:00", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

LegionPublishCell::LegionPublishCell()
    : _members{
          "legionpublishcell",
          {ZOV_MEMBER("LegionBattleName", _legionBattleName), ZOV_MEMBER("BattleHardLabel", _battleHardLabel),
           ZOV_MEMBER("BattleNodeNum", _battleNodeNum), ZOV_MEMBER("BattleLastTime", _battleLastTime),
           ZOV_MEMBER("openBattleCast", _openBattleCast), ZOV_MEMBER("LevelLimitLayer", _levelLimitLayer),
           ZOV_MEMBER("levelLimitLabel", _levelLimitLabel), ZOV_MEMBER("cellBkgSprite", _cellBkgSprite),
           ZOV_MEMBER("publishTipLayer", _publishTipLayer)}} {}

bool LegionPublishCell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

// Names the binding does not take are passed on to the base panel, which may have members of its
// own.
bool LegionPublishCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void LegionPublishCell::updateLayer(int position) {
    _cellIndex = position;
    LegionData* store = getLegionData();
    // The sign is tested before the cast, so a negative position never reaches the lookup as a
    // large unsigned index.
    const LegionBattleInfo* base =
        position >= 0 ? store->getBaseBattleInfoByIndex(static_cast<unsigned>(position)) : nullptr;
    if (base == nullptr) {
        return;
    }
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(base->id);
    const Union::union_info& guildInfo = store->getLegionInfo();
    guild::setText(_legionBattleName, row.name());
    guild::setText(_battleHardLabel, std::to_string(row.difficulty()));
    guild::setText(_battleNodeNum, std::to_string(row.levelnum()));
    guild::setText(_battleLastTime, durationText(row.time()));
    guild::setShown(_publishTipLayer, store->getCopyInfoByCopyID(static_cast<int>(base->id)) != nullptr);
    // The overlay shows strictly below the unlock level: with 5 required, a guild at 4 sees it and
    // a guild at 5 does not. Its label is filled in both cases.
    guild::setShown(_levelLimitLayer, guildInfo.union_level() < row.unlocklevel());
    char text[1024];
    std::snprintf(text, sizeof text, "%d级", static_cast<int>(row.unlocklevel()));
    guild::setText(_levelLimitLabel, text);
    guild::setText(_openBattleCast, std::to_string(row.huoyueneed()));
}
