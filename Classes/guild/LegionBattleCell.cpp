/*
 * Draws one dungeon row and keeps its countdown running. updateLayer reads the instance and its
 * table row, works out the seconds left and whether the row is over, and chooses the labels to
 * show. From then on tick, scheduled once a second between onEnter and onExit, refreshes the clock
 * text and calls updateLayer again when time has run out. Both share _cellIndex, _remainSeconds,
 * _lastServerSecond and _finished, so updateLayer has to set the row before its ticks mean
 * anything.
 */
#include "LegionBattleCell.h"

#include <cstdio>
#include <limits>

#include "GameTime.h"
#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kTickKey = "LegionBattleCell::tick";

uint64_t serverSeconds() {
    return GameTime::instance()->GetServerMSTime() / 1000;
}

}  // namespace

// Signed arithmetic lets a passed end come out negative. Created at 1000 for 2 minutes, the end is
// 1120: at 1090 this gives 30, at 1200 it gives -80.
int32_t LegionBattleCell::secondsLeft(uint32_t createTime, uint32_t minutes, uint64_t now) {
    const int64_t end = static_cast<int64_t>(createTime) + 60 * static_cast<int64_t>(minutes);
    // `now` is a count of seconds since the epoch, far below the int64 range.
    const int64_t left = end - static_cast<int64_t>(now);
    if (left > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (left < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(left);
}

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, "01:02:05". Hours are not wrapped
// into days, so 360000 gives "100:00:00".
std::string LegionBattleCell::clockText(int32_t seconds) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buffer;
}

LegionBattleCell::LegionBattleCell()
    : _members{
          "legionbattlecell",
          {ZOV_MEMBER("LegionBattleName", _name), ZOV_MEMBER("joinFightTip", _joinFightTip),
           ZOV_MEMBER("lastTimeTip", _lastTimeTip), ZOV_MEMBER("lastTimeLabel", _lastTimeLabel),
           ZOV_MEMBER("joinNumTip", _joinNumTip), ZOV_MEMBER("joinNumLabel", _joinNumLabel),
           ZOV_MEMBER("joinNumTarTip", _joinNumTarTip), ZOV_MEMBER("joinNumTarLabel", _joinNumTarLabel),
           ZOV_MEMBER("completeProcent", _completeProcent),
           ZOV_MEMBER("completeProcentTip", _completeProcentTip), ZOV_MEMBER("selectedTip", _selectedTip),
           ZOV_MEMBER("cellBkgSprite", _cellBkgSprite), ZOV_MEMBER("awardTipNode", _awardTipNode),
           ZOV_MEMBER("awardLabel", _awardLabel), ZOV_MEMBER("passNodeFailTip", _passNodeFailTip),
           ZOV_MEMBER("passNodeSucTip", _passNodeSucTip)}} {}

bool LegionBattleCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

bool LegionBattleCell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

void LegionBattleCell::onEnter() {
    CCBIPanel::onEnter();
    // The callback captures this, so it must not outlive the row's time on stage; onExit cancels
    // it under the same key.
    schedule(
        kTickKey, [this](float) { tick(); }, 1.0f);
}

void LegionBattleCell::onExit() {
    unschedule(kTickKey);
    CCBIPanel::onExit();
}

void LegionBattleCell::updateLayer(int index) {
    // Stored before the lookup, so selection and later ticks refer to this position even when no
    // instance is found. In that case the rest of the row keeps its earlier state.
    _cellIndex = index;
    const LegionCopyInfo* inst = getLegionData()->getCopyInfoByIndex(index);
    if (inst == nullptr) {
        return;
    }
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(inst->copyId);
    const bool treasure = row.type() == 2;
    char text[1024];
    if (!treasure) {
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(inst->finishPercent));
        guild::setText(_completeProcent, text);
    }
    const uint64_t now = serverSeconds();
    // Remembered so that tick can tell whether the server clock has moved since this fill.
    _lastServerSecond = now;
    engine::EngineLog::log("legino time:%llu", static_cast<unsigned long long>(now));
    _remainSeconds = secondsLeft(inst->createTime, row.time(), now);
    // Full clearance ends the row even with time left: at 100 percent and 500 seconds to go, the
    // countdown is hidden and the loot count appears.
    const bool cleared = inst->finishPercent == 100;
    _finished = _remainSeconds <= 0 || cleared;

    guild::setShown(_lastTimeTip, !_finished);
    guild::setShown(_lastTimeLabel, !_finished);
    guild::setShown(_joinNumTip, treasure && !_finished);
    guild::setShown(_joinNumLabel, treasure && !_finished);
    guild::setShown(_completeProcent, !treasure && !_finished);
    guild::setShown(_completeProcentTip, !treasure && !_finished);
    guild::setShown(_joinFightTip, inst->isApplied);
    // End marks are hidden first, because a reused row may still show those of another instance;
    // the branches below turn on what applies.
    guild::setShown(_passNodeFailTip, false);
    guild::setShown(_awardTipNode, false);
    guild::setShown(_passNodeSucTip, false);

    guild::setText(_name, row.name());
    engine::EngineLog::log("copy join num:%d", static_cast<int>(inst->appliedNum));
    guild::setText(_joinNumLabel, std::to_string(inst->appliedNum));
    guild::setShown(_joinNumTarTip, treasure);
    guild::setShown(_joinNumTarLabel, treasure);
    guild::setText(_joinNumTarLabel, std::to_string(row.rewardpersonnum()));

    if (_remainSeconds > 0 && !cleared) {
        guild::setText(_lastTimeLabel, clockText(_remainSeconds));
    } else if (cleared) {
        guild::setShown(_passNodeFailTip, true);
        guild::setShown(_awardTipNode, true);
        // The size counts the entries of the map, not the quantity of each item.
        std::snprintf(text, sizeof text, "%d件通关战利品", static_cast<int>(inst->dropItemMap.size()));
        guild::setText(_awardLabel, text);
    } else {
        guild::setShown(_passNodeFailTip, treasure);
        guild::setShown(_passNodeSucTip, !treasure);
    }
    ui::showFrame(_cellBkgSprite, row.art());
}

// Compares with the index stored by updateLayer, so the row must be filled before its selection is
// refreshed.
void LegionBattleCell::updateSelectedState(int index) {
    guild::setShown(_selectedTip, index == _cellIndex);
}

void LegionBattleCell::tick() {
    if (_remainSeconds > 0) {
        const uint64_t now = serverSeconds();
        // While the server second still equals the one stored at the last fill, a second is taken
        // off locally to keep the clock moving. Once it differs, the time is worked out afresh
        // from the instance, so late or missed ticks do not add up to an error.
        if (now == _lastServerSecond) {
            _remainSeconds -= 1;
        } else if (const LegionCopyInfo* inst = getLegionData()->getCopyInfoByIndex(_cellIndex)) {
            _remainSeconds = secondsLeft(inst->createTime, tbx::GuildFB_main().get(inst->copyId).time(), now);
        }
    } else if (!_finished) {
        // Reached on the tick after the count hits zero. The refill normally sets _finished, which
        // stops further refills; if the server clock still leaves time, the countdown resumes from
        // the new value.
        updateLayer(_cellIndex);
    }
    // Zero is still written as "00:00:00", while a negative value is kept from clockText, which
    // expects none.
    if (_remainSeconds >= 0) {
        guild::setText(_lastTimeLabel, clockText(_remainSeconds));
    }
}
