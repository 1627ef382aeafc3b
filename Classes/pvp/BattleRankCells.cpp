/*
 * Fills the rows of the ranking tables: big and small rows for the current season, a row of ten
 * players for a past season, and a row of rewards for a rank. Each row binds its layout nodes
 * through BattleRankRow, then its updateBaseInfo looks its data up by _index, so the index must be
 * set first. The season rows read the shared rank store, the reward row reads a config table. Taps
 * on a big row's head or a history row's button go back to the store as observe requests.
 */
#include "BattleRankCells.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "ServerBattleRankData.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "pk_All_Servers_rank_reward.pb.h"

namespace {

// The cast makes the argument match %u whatever type uint32_t stands for; a score of 1500 gives
// "积分: 1500".
std::string scoreText(uint32_t score) {
    char text[1024];
    std::snprintf(text, sizeof text, "积分: %u", static_cast<unsigned>(score));
    return text;
}

ServerBattleRankData* ranks() {
    return ServerBattleRankData::instance();
}

// The current season's entry at a row, or null past the list.
const csvrBattle::UserRankInfo* currentEntry(int index) {
    // The pointer leads to the store's own entry, so callers look it up anew each time and don't
    // keep it across a list update. With 5 entries, indexes 0 to 4 are valid; -1 and 5 give null.
    return index >= 0 && index < ranks()->getCurrRankInfoSize() ? &ranks()->getCurrRankInfoByIndex(index)
                                                                : nullptr;
}

// Same bounds rule as currentEntry, over the list of past seasons.
const csvrBattle::OnceRaceInfo* pastSeason(int index) {
    return index >= 0 && index < ranks()->getHistoryRankInfoSize()
               ? &ranks()->getHistoryRankInfoByIndex(index)
               : nullptr;
}

}  // namespace

bool BattleRankRow::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    // members() supplies the binding of the concrete row, so one override serves all row types. A
    // name the binding does not take, or a different target, falls through to CCBIPanel.
    if (target == this && members().assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// --- BattleRankBigCell ------------------------------------------------------

void BattleRankBigCellDelegate::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    // The row ignores the id, which belongs to the head and does not say which player was tapped.
    _owner->teamCellCallBack(id);
}

BattleRankBigCell::BattleRankBigCell()
    : _members{
          "battlerankbigcell",
          {ZOV_MEMBER("rankNum", _rankNum), ZOV_MEMBER("userName", _userName), ZOV_MEMBER("score", _score),
           ZOV_MEMBER("headSprite", _headSprite), ZOV_MEMBER("numSprite", _numSprite)}} {}

BattleRankBigCell::~BattleRankBigCell() {
    // Gives back the reference that updateBaseInfo took with setRetained.
    ui::releaseRetained(_head);
}

void BattleRankBigCell::updateBaseInfo() {
    const csvrBattle::UserRankInfo* entry = currentEntry(_index);
    // Past the end of the list nothing is touched, so the previous head and texts stay.
    if (entry == nullptr) {
        return;
    }
    // Detaching comes first, while the row's own reference still keeps the head alive; the release
    // then clears the way for a new head.
    if (_head != nullptr && _head->getParent() != nullptr) {
        _head->removeFromParent();
    }
    ui::releaseRetained(_head);
    // The head needs the placeholder's parent to hang on; without one the row shows its texts and
    // no head.
    if (_headSprite != nullptr && _headSprite->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->ignoreAnchorPointForPosition(true);
            head->setPosition(_headSprite->getPosition());
            head->loadHeadWithBaseId(entry->leaderid(), 0, true);
            // The delegate is a member of this row, so the address given to the head is valid only
            // while the row lives.
            head->setHeroHeaderDelegate(&_delegate);
            _headSprite->getParent()->addChild(head);
            ui::setRetained(_head, head);
        }
    }
    ui::setText(_rankNum, std::to_string(entry->rank()));
    ui::setText(_userName, entry->name());
    ui::setText(_score, scoreText(entry->score()));
    if (_numSprite != nullptr) {
        _numSprite->setZOrder(kNumZOrder);
    }
    // One step higher than _numSprite, so the digits are not covered by it.
    if (_rankNum != nullptr) {
        _rankNum->setZOrder(kRankZOrder);
    }
}

void BattleRankBigCell::teamCellCallBack(int /*id*/) {
    // The entry is read at tap time: if the list has changed since the row was drawn, the request
    // goes to the player now at this index. A current-season request passes 0 where a history row
    // passes its raceid.
    if (const csvrBattle::UserRankInfo* entry = currentEntry(_index)) {
        ranks()->sendGetObserveInfo(entry->charid(), 0);
    }
}

// --- BattleRankSmallCell ----------------------------------------------------

BattleRankSmallCell::BattleRankSmallCell()
    : _members{"battleranksmallcell",
               {ZOV_MEMBER("rankNum", _rankNum), ZOV_MEMBER("userName", _userName),
                ZOV_MEMBER("score", _score)}} {}

// Takes the same entry as the big row would for this _index, but draws texts only; an index past
// the list leaves them unchanged.
void BattleRankSmallCell::updateBaseInfo() {
    const csvrBattle::UserRankInfo* entry = currentEntry(_index);
    if (entry == nullptr) {
        return;
    }
    ui::setText(_rankNum, std::to_string(entry->rank()));
    ui::setText(_userName, entry->name());
    ui::setText(_score, scoreText(entry->score()));
}

// --- BattleHistoryRankICell -------------------------------------------------

BattleHistoryRankICell::BattleHistoryRankICell()
    : _members{"battlehistoryrankicell",
               {ZOV_MEMBER("gameTimeInfo", _gameTimeInfo), ZOV_MEMBER("userName1", _userNames[0]),
                ZOV_MEMBER("score1", _scores[0]),          ZOV_MEMBER("checkLabel1", _checkLabels[0]),
                ZOV_MEMBER("checkBtn1", _checkBtns[0]),    ZOV_MEMBER("userName2", _userNames[1]),
                ZOV_MEMBER("score2", _scores[1]),          ZOV_MEMBER("checkLabel2", _checkLabels[1]),
                ZOV_MEMBER("checkBtn2", _checkBtns[1]),    ZOV_MEMBER("userName3", _userNames[2]),
                ZOV_MEMBER("score3", _scores[2]),          ZOV_MEMBER("checkLabel3", _checkLabels[2]),
                ZOV_MEMBER("checkBtn3", _checkBtns[2]),    ZOV_MEMBER("userName4", _userNames[3]),
                ZOV_MEMBER("score4", _scores[3]),          ZOV_MEMBER("checkLabel4", _checkLabels[3]),
                ZOV_MEMBER("checkBtn4", _checkBtns[3]),    ZOV_MEMBER("userName5", _userNames[4]),
                ZOV_MEMBER("score5", _scores[4]),          ZOV_MEMBER("checkLabel5", _checkLabels[4]),
                ZOV_MEMBER("checkBtn5", _checkBtns[4]),    ZOV_MEMBER("userName6", _userNames[5]),
                ZOV_MEMBER("score6", _scores[5]),          ZOV_MEMBER("checkLabel6", _checkLabels[5]),
                ZOV_MEMBER("checkBtn6", _checkBtns[5]),    ZOV_MEMBER("userName7", _userNames[6]),
                ZOV_MEMBER("score7", _scores[6]),          ZOV_MEMBER("checkLabel7", _checkLabels[6]),
                ZOV_MEMBER("checkBtn7", _checkBtns[6]),    ZOV_MEMBER("userName8", _userNames[7]),
                ZOV_MEMBER("score8", _scores[7]),          ZOV_MEMBER("checkLabel8", _checkLabels[7]),
                ZOV_MEMBER("checkBtn8", _checkBtns[7]),    ZOV_MEMBER("userName9", _userNames[8]),
                ZOV_MEMBER("score9", _scores[8]),          ZOV_MEMBER("checkLabel9", _checkLabels[8]),
                ZOV_MEMBER("checkBtn9", _checkBtns[8]),    ZOV_MEMBER("userName10", _userNames[9]),
                ZOV_MEMBER("score10", _scores[9]),         ZOV_MEMBER("checkLabel10", _checkLabels[9]),
                ZOV_MEMBER("checkBtn10", _checkBtns[9])}} {}

engine::ControlHandler BattleHistoryRankICell::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    // Both the target and the name must match before the row's own handler is bound; everything
    // else is left to CCBIPanel.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleHistoryRankICell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BattleHistoryRankICell::onEnter() {
    CCBIPanel::onEnter();
    // Fills the row itself on entry, so the history row needs its _index before it is added to a
    // running scene.
    updateBaseInfo();
}

void BattleHistoryRankICell::updateBaseInfo() {
    const csvrBattle::OnceRaceInfo* season = pastSeason(_index);
    if (season == nullptr) {
        return;
    }
    ui::setText(_gameTimeInfo, season->race_info());
    const int players = season->infos_size();
    // The bound is the layout's slot count, so every slot is written and none keeps a player of an
    // earlier season. With 4 players, k = 4 to 9 get "无".
    for (int k = 0; k < kPlayers; ++k) {
        const auto slot = static_cast<size_t>(k);
        const bool present = k < players;
        if (present) {
            ui::setText(_userNames[slot], season->infos(k).name());
            ui::setText(_scores[slot], scoreText(season->infos(k).score()));
        } else {
            ui::setText(_userNames[slot], "无");
            ui::setText(_scores[slot], "无");
        }
        // Label and button follow the player's presence, so an empty slot offers nothing to tap.
        ui::setShown(_checkLabels[slot], present);
        ui::setShown(_checkBtns[slot], present);
    }
}

void BattleHistoryRankICell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The row of the cell that holds the button.
    auto* cell = button != nullptr ? dynamic_cast<BattleHistoryRankICell*>(button->getParent()) : nullptr;
    // A null or non-node sender leaves cell null too; the fallback to _index only matters for a
    // button whose parent is not a history row.
    const csvrBattle::OnceRaceInfo* season = pastSeason(cell != nullptr ? cell->getCurrentindex() : _index);
    if (button == nullptr || season == nullptr) {
        return;
    }
    const int player = button->getTag();
    // Checked against the season's real length, not kPlayers, which keeps infos(player - 1) in
    // range: tag 1 reads infos(0).
    if (player < 1 || player > season->infos_size()) {
        notifymanager::instance()->showmsg("暂无信息", notifymanager::Notify2, 0.0f);
        return;
    }
    ranks()->sendGetObserveInfo(season->infos(player - 1).charid(), season->raceid());
}

// --- BattleRankRewardCell ---------------------------------------------------

BattleRankRewardCell::BattleRankRewardCell()
    : _members{"battlerankrewardcell",
               {ZOV_MEMBER("rankInfo", _rankInfo), ZOV_MEMBER("item1", _items[0]),
                ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2])}} {}

BattleRankRewardCell::~BattleRankRewardCell() {
    // Covers a row destroyed while it still holds heads; after onExit has run there should be none
    // left to drop.
    clearHeads();
}

void BattleRankRewardCell::onExit() {
    // The heads go while the row is still entered. They are made again by the next updateBaseInfo,
    // so a row shown again must be refilled.
    clearHeads();
    CCBIPanel::onExit();
}

// Slots count from 0. The result is null for a slot outside the range and is still held by the
// row, so callers must not release it.
HeroHeader* BattleRankRewardCell::getRewardHead(int slot) const {
    return slot >= 0 && slot < kRewards ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void BattleRankRewardCell::clearHeads() {
    // Taken by reference, so the release acts on the array's own pointer and not on a copy.
    for (HeroHeader*& head : _heads) {
        if (head != nullptr) {
            // Order matters: the children and the parent link go while the retained reference
            // still guarantees a live head, and the release comes last.
            head->removeAllChildrenWithCleanup(true);
            if (head->getParent() != nullptr) {
                head->removeFromParent();
            }
        }
        ui::releaseRetained(head);
    }
}

void BattleRankRewardCell::updateBaseInfo() {
    const pb::pk_All_Servers_rank_reward_rank_reward& row =
        tbx::pk_All_Servers_rank_reward(static_cast<unsigned>(_index + 1));
    ui::setText(_rankInfo, row.rank_txt());
    // The reward text is a list of "id,count" pairs split by semicolons: "101,5;102,1" fills slots
    // 0 and 1 with 5 of item 101 and 1 of item 102, and slot 2 has its placeholder hidden.
    const std::vector<std::string> entries = StringUtil::split(row.rank_reward(), ";");
    for (size_t k = 0; k < _items.size(); ++k) {
        engine::Node* place = _items[k];
        if (k >= entries.size()) {
            ui::setShown(place, false);
            continue;
        }
        const std::vector<std::string> parts = StringUtil::split(entries[k], ",");
        // A head is made only once per slot; later refills reuse it and just load another item, so
        // repeated calls add no further nodes.
        if (_heads[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(place->getPosition());
                head->setButtonLongTouch(true);
                place->getParent()->addChild(head);
                ui::setRetained(_heads[k], head);
            }
        }
        // An entry without both id and count is skipped, which keeps parts[1] in range; the slot's
        // head then stays as it was.
        if (_heads[k] != nullptr && parts.size() >= 2) {
            const unsigned id = StringUtil::parseUnsignedInt(parts[0]);
            const int count = StringUtil::parseInt(parts[1]);
            _heads[k]->setItemId(id);
            _heads[k]->loadDaoJuWithId(id, count, false);
        }
    }
}
