/*
 * Fills one guild row and turns a press on it into a request. updataCellUi() copies the guild and
 * the mode into the fields and has to run before setButtonState(), which looks the stored id up
 * among the applied guilds. The resulting _applied decides in buttonCallback() whether a press
 * cancels or goes through checkApply(). Each press leaves the row's index in LegionData, where
 * ArmyJoinUi reads it to find the row again.
 */
#include "ArmyJoinUiCell.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ArmyJoinUi.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "GuildUi.h"
#include "Guild_level.pb.h"
#include "Guild_settings.pb.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

std::string decimal(uint64_t value) {
    return std::to_string(value);
}

}  // namespace

ArmyJoinUiCell::ArmyJoinUiCell()
    : _members{
          "armyjoinuicell",
          {ZOV_MEMBER("_applybt", _applybt), ZOV_MEMBER("_cancelbt", _cancelbt), ZOV_MEMBER("_name", _name),
           ZOV_MEMBER("_level", _level), ZOV_MEMBER("_number", _number), ZOV_MEMBER("_zhandouli", _zhandouli),
           ZOV_MEMBER("_needlevel", _needlevel), ZOV_MEMBER("_isapply", _isapply), ZOV_MEMBER("rank", _rank),
           ZOV_MEMBER("bg1", _bg1), ZOV_MEMBER("bg2", _bg2)}} {}

bool ArmyJoinUiCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyJoinUiCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyJoinUiCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// What to show depends on the mode, which is known only once the row is filled, so these parts
// start hidden.
void ArmyJoinUiCell::onCreate() {
    CCBIPanel::onCreate();
    guild::setShown(_applybt, false);
    guild::setShown(_cancelbt, false);
    guild::setShown(_bg2, false);
}

bool ArmyJoinUiCell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

void ArmyJoinUiCell::updataCellUi(const Union::union_require& row, int index, int mode) {
    if (mode == ArmyJoinUi::kRanking) {
        const bool own = row.union_id() == getLegionData()->getArmyInfo().union_id();
        // The two backgrounds are set as opposites on every fill, so a reused row does not keep
        // the look of the guild it showed before.
        guild::setShown(_bg2, own);
        guild::setShown(_bg1, !own);
        guild::setShown(_applybt, false);
        guild::setShown(_cancelbt, false);
    }
    // A full copy, because checkApply() reads the requirements at a later press, when the list
    // that supplied the row may have been cleared.
    _guildRow = row;
    guild::setText(_rank, decimal(row.rank()));
    guild::setText(_name, row.union_name());
    char text[1024];
    std::snprintf(text, sizeof text, "LV.%d", static_cast<int>(row.level()));
    guild::setText(_level, text);
    guild::setText(_zhandouli, decimal(row.fight_capacity()));
    // Members against the limit of the guild's level: 12 members where the level allows 30 read
    // "12/30".
    std::snprintf(text, sizeof text, "%d%s%d", static_cast<int>(row.member_num()), "/",
                  static_cast<int>(tbx::Guild_level().get(row.level()).membermax()));
    guild::setText(_number, text);
    guild::setText(_needlevel, decimal(row.level_need()));
    _guildId = row.union_id();
    _guildLevel = row.level();
    _memberNum = row.member_num();
    // Clears what a reused row kept from its last guild; in the guild list setButtonState() then
    // finds the real value.
    _applied = false;
    _rowIndex = index;
    _mode = mode;
}

void ArmyJoinUiCell::setButtonState() {
    const std::vector<uint64_t> applied = getLegionData()->getApplyList();
    updataButtonState(std::find(applied.begin(), applied.end(), _guildId) != applied.end());
}

// The state is recorded in both modes, but in the ranking the buttons stay hidden.
void ArmyJoinUiCell::updataButtonState(bool applied) {
    _applied = applied;
    if (_mode == ArmyJoinUi::kRanking) {
        return;
    }
    guild::setShown(_cancelbt, applied);
    guild::setShown(_applybt, !applied);
}

// A press does not switch the buttons itself. They change when the store reports a new applied set
// and ArmyJoinUi::updataJoinCell() comes back to this row.
void ArmyJoinUiCell::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    LegionData* store = getLegionData();
    if (_applied) {
        Union::union_cancel_apply request;
        request.set_union_id(_guildId);
        CmdHandler::instance()->send_protomsg(request);
        store->setJustApplyArmyId(_guildId);
    } else {
        checkApply();
    }
    // Noted for every press, even one that checkApply() refused.
    store->setTagIdx(_rowIndex);
}

// The checks run in order; the first that fails shows its message and ends the call with nothing
// sent.
void ArmyJoinUiCell::checkApply() {
    LegionData* store = getLegionData();
    _applyCount = store->getApplyArmyCount();
    // With four waiting the fifth still goes out; with five the next is refused.
    if (_applyCount >= kMaxApplications) {
        guild::errorToast(32011);
        return;
    }
    const uint32_t level = SceneMainCharacter::instance()->getUserLevel();
    const uint32_t capacity = CardTeamManager::instance()->getFightingCapacityWith(0);
    // Same rule as ArmyJoinUi::chooseRequireList(), where equal values pass. Missing either
    // requirement gives the same message.
    if (level < _guildRow.level_need() || capacity < _guildRow.fight_capacity()) {
        guild::errorToast(32010);
        return;
    }
    const uint32_t leastLevel = tbx::Guild_settings().get(kLeastLevelSetting).value();
    // A general minimum on top of the guild's own: a level 12 player passes a guild asking for 10
    // but stops here if the setting is 15.
    if (level < leastLevel) {
        char text[1024];
        std::snprintf(text, sizeof text, "您的等级不满%d级,不能申请加入", static_cast<int>(leastLevel));
        guild::toast(text);
        return;
    }
    // Compares the member count copied when the row was filled, not a fresh one.
    if (_memberNum == tbx::Guild_level().get(_guildLevel).membermax()) {
        guild::toast("军团人数已满，您申请加入其他军团吧");
        return;
    }
    Union::union_apply request;
    request.set_union_id(_guildId);
    CmdHandler::instance()->send_protomsg(request);
    store->setJustApplyArmyId(_guildId);
}
