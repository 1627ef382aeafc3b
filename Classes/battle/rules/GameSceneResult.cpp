// The battle record's round snapshot, the result sent to the server, the Dav
// Ozedi score, the reward battle's pick check and the upload of the round
// logs. The server replays the battle from these, so their contents follow
// the battle's state exactly.
#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <map>
#include <string>

#include "GameGlobalConfig.h"
#include "GameScene.h"
#include "SceneUnit.h"

// Runs from roundEnd after the round counter has been raised, so the snapshot and both log lines
// use the count minus one: with the counter at 4, the record is for round 3.
void GameScene::createBattleData() {
    getActionData();
    battle::BattleRoundData round;
    round.set_round(getRoundCount() - 1);
    for (const auto& [id, unit] : getEntryMap()) {
        battle::BattleEntryInfo* info = round.add_infos();
        info->set_entryid(id);
        for (const CPoint& tile : unit->getPosList()) {
            battle::EntryPos* pos = info->add_pos();
            pos->set_posx(static_cast<uint32_t>(tile.x));
            pos->set_posy(static_cast<uint32_t>(tile.y));
        }
        info->set_hp(unit->getCurrentHp());
        unit->debugMsg();
    }
    for (const auto& [tag, unit] : getEntryPosMap()) {
        battleLog("tag:%u,id:%u", tag, unit->getId());
    }
    // A refused snapshot clears the valid flag, which the step-by-step replay in verifyBattleData
    // reads after each played round to reject the result.
    if (treatBattleData(round)) {
        battleLog("%u战斗校验成功", getRoundCount() - 1);
    } else {
        battleLog("%u战斗校验失败", getRoundCount() - 1);
        setGameValid(false);
    }
}

// Fills the message from the battle's present state. gameOver passes the stored result, which may
// still hold the lists of an earlier call, so each repeated field is cleared before it is filled
// again.
void GameScene::fillResult(battle::ReqLeaveMap& result) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(clock().now().time_since_epoch()).count();
    logInfo().set_end_time(static_cast<uint32_t>(now));
    result.set_result(getGameLoseType());
    result.set_scene_id(getSceneid());
    battle::ChibiBattleClientRes* chibi = result.mutable_chibi_res();
    chibi->set_lose_type(getGameLoseType());
    *result.mutable_battle_log_info() = getLogInfo();
    result.set_round(getRoundCount());
    result.set_boardnum(getBoardNum());
    result.set_deadnum(static_cast<uint32_t>(getDeadNum()));
    *result.mutable_battleinfo() = getBattleData();
    result.clear_pick_items();
    for (const SceneItem& item : getPickedItems()) {
        msg::t_NpcDropData* pick = result.add_pick_items();
        pick->set_objid(item.id);
        pick->set_objnum(item.count);
    }
    result.set_currentarea(0);
    const bool win = getWinState() && getAreaOver();
    result.set_win(win);
    battleLog("战斗结果,win:%u,round:%u,boardnum:%u,deadnum:%u", win ? 1u : 0u, result.round(),
              result.boardnum(), result.deadnum());
    // Must come before the loop below: getChibiScore also refreshes lefthp_pct and anger in the
    // unit map, and the loop copies those values into the message.
    chibi->set_score(getChibiScore());
    chibi->set_win_state(getWinState() ? 1u : 0u);
    chibi->set_type(getPvpType() ? 1u : 0u);
    chibi->clear_infos();
    for (const auto& [id, unit] : chibiUnitMap()) {
        battle::ChibiBattleCardInfo* info = chibi->add_infos();
        info->set_id(id);
        info->set_baseid(unit.baseid);
        info->set_lefthp_pct(unit.lefthp_pct);
        info->set_fight_capacity(unit.fightpoint);
        info->set_anger(static_cast<uint32_t>(unit.anger));
        info->set_type(unit.side);
    }
    result.clear_data();
    const std::vector<uint32_t>& areas = areaList();
    // A win lists the areas only when the current one is the last. With areas 11, 12, 13, a win in
    // 13 sends all three and a win in 12 sends none, while a loss in 12 sends 12 as the current
    // area and 11 and 13 as data.
    if (win) {
        if (!areas.empty() && areas.back() == getAreaId()) {
            for (uint32_t area : areas) {
                result.add_data(area);
            }
        }
    } else {
        for (uint32_t area : areas) {
            if (area == getAreaId()) {
                result.set_currentarea(area);
            } else {
                result.add_data(area);
            }
        }
    }
}

uint32_t GameScene::getChibiScore() {
    uint32_t score = 0;
    for (auto& [id, card] : chibiUnitMap()) {
        const SceneUnit* unit = findEntryBaseById(id);
        // A unit no longer on the field counts as having no health left; its anger keeps the last
        // value written.
        if (unit == nullptr) {
            card.lefthp_pct = 0;
        } else {
            // The floor of 1 prevents a division by zero. The share is in thousandths: 250 of 2000
            // health gives 125.
            const uint64_t maxHp = std::max<uint64_t>(unit->getMaxHp(), 1);
            card.lefthp_pct = static_cast<uint32_t>(unit->getCurrentHp() * 1000 / maxHp);
            card.anger = unit->getEnergyPoint();
        }
        // Only the side opposing the player scores, and only for health lost. The comparison also
        // keeps the unsigned subtraction below from wrapping. A fall from 1000 to 400 with 5000
        // fight points adds 600 * 5000 / 1000 = 3000.
        if (card.side != kSceneUnitPlayer && card.lefthp > card.lefthp_pct) {
            // The product in 64 bits: a 32-bit one wraps above 4,294,967
            // fight points.
            const uint64_t lost = uint64_t{card.lefthp - card.lefthp_pct} * card.fightpoint / 1000;
            score += static_cast<uint32_t>(lost);
        }
    }
    return score;
}

bool GameScene::verifyRewardBattleData(const battle::ReqLeaveMap& result) {
    const std::vector<SceneItem>& pool = rewardItems();
    if (pool.empty()) {
        return false;
    }
    const int32_t draws = GameGlobalConfig::value(20);
    std::map<uint32_t, uint64_t> allowance;
    // The draws walk the pool in order and start again at its end: 5 draws from 3 entries take 0,
    // 1, 2, 0, 1. Counts of the same id add up.
    for (int32_t i = 0; i < draws; ++i) {
        const SceneItem& e = pool[static_cast<size_t>(i) % pool.size()];
        allowance[e.id] += e.count;
    }
    for (const msg::t_NpcDropData& pick : result.pick_items()) {
        // An id that was never placed gets an allowance of 0 here. The reference lets repeated
        // picks share one allowance: with 5 placed, picks of 3 and 3 fail at the second, as only 2
        // are left.
        uint64_t& left = allowance[pick.objid()];
        // Picking all that was placed is allowed.
        if (pick.objnum() > left) {
            return false;
        }
        left -= pick.objnum();
    }
    setAreaOver(true);
    setWinState(true);
    return true;
}

size_t GameScene::sendLogs() const {
    size_t sent = 0;
    for (const battle::BattleRoundLog& log : getRoundLogs()) {
        if (log.ByteSizeLong() <= kMaxMessage) {
            sent += sender().send(log) ? 1 : 0;
            continue;
        }
        // Too long for one message: the entries stay, the text lines are cut
        // from the end until the rest and the note fit.
        battle::BattleRoundLog cut = log;
        cut.clear_infos();
        // The note is sized with the full line count, so the final note, whose number is never
        // larger, cannot be longer than what was reserved.
        const std::string probe = "cut " + std::to_string(log.infos_size()) + " lines";
        cut.add_infos(probe);
        size_t size = cut.ByteSizeLong();
        int kept = 0;
        for (const std::string& line : log.infos()) {
            // A repeated string costs its tag, its length and its bytes.
            const size_t cost =
                1 +
                google::protobuf::io::CodedOutputStream::VarintSize32(static_cast<uint32_t>(line.size())) +
                line.size();
            // Stopping at the first line that does not fit keeps an unbroken run from the start,
            // even if a later, shorter line would still have fitted.
            if (size + cost > kMaxMessage) {
                break;
            }
            size += cost;
            ++kept;
        }
        cut.clear_infos();
        for (int i = 0; i < kept; ++i) {
            cut.add_infos(log.infos(i));
        }
        cut.add_infos("cut " + std::to_string(log.infos_size() - kept) + " lines");
        sent += sender().send(cut) ? 1 : 0;
    }
    return sent;
}
