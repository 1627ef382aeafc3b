/*
 * Copies guild replies into members and emits the matching signal last, so a screen that reads the
 * store in its handler finds the new state in place. The dungeon table is parsed once, in the
 * constructor, into a map that stays unchanged afterwards, while published instances are merged or
 * replaced by refreshCopyInfo depending on _resetCopy. refreshRewardList joins a share reply with
 * the share entries refreshCopyInfo stored, so an instance has to be known before its reward list
 * can be built. Sorting a list on request and clearing the instances emit nothing.
 */
#include "LegionData.h"

#include <algorithm>
#include <cstdlib>

#include "GuildFB_main.pb.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "Trace.h"
#include "droplistdata.pb.h"

namespace {

// A static record, because the lookups return references and a local one would be gone by the time
// the caller reads it.
const Union::union_member_info& emptyMember() {
    static const Union::union_member_info empty;
    return empty;
}

const Union::union_apply_info& emptyApplication() {
    static const Union::union_apply_info empty;
    return empty;
}

}  // namespace

// Linear search that returns a pointer into memberList, so it is valid only until that vector is
// sorted, grown or moved from; null when no member has the id.
LegionRewardMem* LegionRewardInfo::getRewardMemByID(uint64_t memberId) {
    for (LegionRewardMem& m : memberList) {
        if (m.memberId == memberId) {
            return &m;
        }
    }
    return nullptr;
}

// A function-local static, built on the first call and independent of the store's own lifetime, so
// connections outlast a LegionData that is released.
LegionData::Signals& LegionData::signals() {
    static Signals s;
    return s;
}

LegionData::LegionData() {
    TRACE("[data] %s built", "LegionData");
    tbx::GuildFB_main().for_each(
        [this](const pb::GuildFB_main_main& row) { return loadBaseLegionBattleInfo(row); });
}

LegionData::~LegionData() {
    TRACE("[data] %s released", "LegionData");
}

// Turns one table row into a LegionBattleInfo: the type is counted, the level text and the drop
// lists are parsed, and the result is filed under the row's id.
bool LegionData::loadBaseLegionBattleInfo(const pb::GuildFB_main_main& row) {
    LegionBattleInfo info;
    info.id = row.id();
    info.type = row.type();
    if (info.type == 1) {
        ++_typeOneCount;
    } else {
        ++_otherTypeCount;
    }
    // Entries are separated by semicolons and their two numbers by a comma: "1,10;2,20" gives
    // levelMap {1:10, 2:20}. An entry with fewer than two fields is skipped, and a repeated first
    // number keeps its first value.
    for (const std::string& piece : tbx::listItems(row.level(), ";")) {
        const std::vector<std::string> parts = tbx::listItems(piece, ",");
        if (parts.size() >= 2) {
            info.levelMap.emplace(tbx::itemUnsigned(parts[0]), tbx::itemUnsigned(parts[1]));
        }
    }
    const pb::droplistdata_listdata& drop = tbx::droplistdata().get(row.fbreward());
    const std::vector<std::string> ids = tbx::listItems(drop.dropitemid(), ";");
    const std::vector<std::string> nums = tbx::listItems(drop.dropitemnum(), ";");
    // Item ids and amounts are parallel lists matched by position, and only the first comma field
    // of an id entry is used: ids "101,1;102,1" with amounts "5;3" give {101, 5} and {102, 3}. An
    // id without an amount at its position is left out.
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::vector<std::string> parts = tbx::listItems(ids[i], ",");
        if (!parts.empty() && i < nums.size()) {
            info.rewardList.push_back({tbx::itemUnsigned(parts[0]), tbx::itemUnsigned(nums[i])});
        }
    }
    _baseBattleMap.emplace(info.id, std::move(info));
    return true;
}

// The init state turns true with the first guild record and nothing in this class turns it back,
// so it tells a record that has arrived from the default one.
void LegionData::initArmyInfo(const Union::union_info& info) {
    _armyInfo = info;
    _armyInfoInitState = true;
    signals().guildInfoChanged.emit();
}

void LegionData::setArmyMemberInfo(const Union::union_member_info& info) {
    _armyMemberInfo = info;
    signals().memberInfoChanged.emit();
}

// Rebuilds the id list in reply order, which discards an earlier sortGuildMembers; a caller that
// wants the sorted order has to sort again after each update.
void LegionData::updateUnionMember(const Union::union_member& members) {
    _unionMembers = members;
    _memberIdList.clear();
    for (const Union::union_member_info& m : _unionMembers.members()) {
        _memberIdList.push_back(m.user_id());
    }
    signals().membersChanged.emit();
}

// Orders only the ids; the records in _unionMembers stay in reply order. The comparator looks each
// id up through getLegionData, so it reads the members of the shared store.
void LegionData::sortGuildMembers() {
    std::sort(_memberIdList.begin(), _memberIdList.end(), sortMember);
}

const Union::union_member_info& LegionData::getUnionMemberById(uint64_t userId) const {
    for (const Union::union_member_info& m : _unionMembers.members()) {
        if (m.user_id() == userId) {
            return m;
        }
    }
    // Another member's record would show that member's rank for this id.
    return emptyMember();
}

bool LegionData::isUnionMember(uint64_t userId) const {
    for (const Union::union_member_info& m : _unionMembers.members()) {
        if (m.user_id() == userId) {
            return true;
        }
    }
    return false;
}

void LegionData::updateUnionApplyList(const Union::union_apply_list& list) {
    _unionApplyList = list;
    // The applicant list and the member list's badge both follow it.
    signals().applicantsChanged.emit();
}

const Union::union_apply_info& LegionData::getApplyInfoById(uint64_t userId) const {
    for (const Union::union_apply_info& a : _unionApplyList.infos()) {
        if (a.user_id() == userId) {
            return a;
        }
    }
    return emptyApplication();
}

// The reply carries both the guilds on offer and the ids already applied to, and both lists are
// replaced before the signal so that a handler can match one against the other.
void LegionData::updataUnionRequireList(const Union::union_require_list& list) {
    _requireList.clear();
    _applyIdList.clear();
    _applyIdList.assign(list.apply_list().begin(), list.apply_list().end());
    _requireList.assign(list.require_list().begin(), list.require_list().end());
    signals().guildListChanged.emit(1);
}

void LegionData::setArmyRank(const Union::union_rank& rank) {
    _armyRank = rank;
    signals().guildListChanged.emit(2);
}

void LegionData::addApplyList(uint64_t unionId) {
    _applyIdList.push_back(unionId);
    signals().appliedChanged.emit();
}

// Copies the ranking into _requireList, the same vector the guild list uses. After this call
// getRequireList returns the ranking's entries too, until updataUnionRequireList fills it again,
// and the returned reference follows whichever came last.
std::vector<Union::union_require>& LegionData::getArmyRankRequireList() {
    _requireList.assign(_armyRank.require_list().begin(), _armyRank.require_list().end());
    return _requireList;
}

// Removes the first match only. The signal goes out even when the id was not in the list.
void LegionData::cancelApplyList(uint64_t unionId) {
    const auto it = std::find(_applyIdList.begin(), _applyIdList.end(), unionId);
    if (it != _applyIdList.end()) {
        _applyIdList.erase(it);
    }
    signals().appliedChanged.emit();
}

void LegionData::updateJunXiang(const Union::union_welfare_info_get& welfare) {
    _junXiang = welfare;
    signals().welfareChanged.emit();
}

void LegionData::noteGoodBought() {
    signals().shopChanged.emit();
}

void LegionData::notePublishAnswered() {
    signals().noticePublished.emit();
}

void LegionData::noteCopyPublished() {
    signals().copyPublished.emit();
}

void LegionData::noteRewardShared() {
    signals().rewardShared.emit();
}

// Fills two lists in step, so index i in _positionList belongs to index i in _unionMercenaryList.
// The slot count arrives once per reply and is repeated in each entry; a reply without mercenaries
// therefore leaves no slot count behind.
void LegionData::updataUnionMercenary(const Union::ResMercenary& message) {
    _unionMercenaryList.clear();
    _positionList.clear();
    for (const Union::unionMercenary& m : message.mercenary()) {
        _unionMercenaryList.push_back({message.groove(), m});
        _positionList.push_back(static_cast<int32_t>(m.card_position()));
    }
    signals().dispatchedChanged.emit();
}

void LegionData::addDispatchedReward(size_t position) {
    if (position >= _unionMercenaryList.size()) {
        return;
    }
    // Raises the local copy by one, for example from 4 to 5; the next updataUnionMercenary
    // replaces it with the number in the reply.
    Union::unionMercenary& hero = _unionMercenaryList[position].mercenary;
    hero.set_number(hero.number() + 1);
    signals().dispatchedChanged.emit();
}

void LegionData::updataMercenaryList(const Union::ResMercenaryList& message) {
    _mercenaryList.assign(message.list().begin(), message.list().end());
    signals().hireListChanged.emit();
}

// Reorders the stored list in place and leaves it alone for other modes. No signal is emitted, so
// it can be called from a handler of hireListChanged without triggering that handler again.
void LegionData::sortMerListByfight(int mode) {
    if (mode != 0 && mode != 1) {
        return;
    }
    // Stable, so equal fights keep their places across redraws.
    std::stable_sort(_mercenaryList.begin(), _mercenaryList.end(),
                     [](const Union::mercenaryList& a, const Union::mercenaryList& b) {
                         return a.card().fight() > b.card().fight();
                     });
}

// Stores the cards with the highest level first and uses fight only between equal levels: level 30
// with fight 500 comes before level 29 with fight 900.
void LegionData::updataDisMercenaryList(const Union::ResDisMerList& message) {
    _disMercenaryList.assign(message.card().begin(), message.card().end());
    std::sort(_disMercenaryList.begin(), _disMercenaryList.end(),
              [](const massive::UserCardData& a, const massive::UserCardData& b) {
                  if (a.level() != b.level()) {
                      return a.level() > b.level();
                  }
                  return a.fight() > b.fight();
              });
    signals().dispatchableChanged.emit();
}

// The pointer stays valid as long as the store, since the table map is filled only during
// construction.
const LegionBattleInfo* LegionData::getBaseBattleInfo(uint32_t id) const {
    const auto it = _baseBattleMap.find(id);
    return it != _baseBattleMap.end() ? &it->second : nullptr;
}

// The index counts dungeons in ascending id order, the order of the map, not in table order: with
// ids 3, 7 and 12, index 1 is dungeon 7. The publish cells and the confirm dialog both take such a
// position.
const LegionBattleInfo* LegionData::getBaseBattleInfoByIndex(unsigned index) const {
    if (index >= _baseBattleMap.size()) {
        return nullptr;
    }
    return &std::next(_baseBattleMap.begin(), index)->second;
}

// Type 2 stands for every row whose type is not 1, as counted while loading; any other argument
// gives the size of the whole map.
int LegionData::getBaseBattleSize(int type) const {
    if (type == 1) {
        return _typeOneCount;
    }
    if (type == 2) {
        return _otherTypeCount;
    }
    return static_cast<int>(_baseBattleMap.size());
}

// Merges the reply into the known instances by id, or starts from an empty map when a reset is
// pending, as it is before the first reply. In a merge, instances the reply does not mention stay
// as they are.
void LegionData::refreshCopyInfo(const union_fb::union_copy& message) {
    // Remembered here because the flag is cleared below, before the signal has to report whether
    // the map was replaced.
    const bool rebuilt = _resetCopy;
    if (_resetCopy) {
        _copyInfoMap.clear();
        _resetCopy = false;
    }
    for (const union_fb::union_copy_info& c : message.infos()) {
        // The map key is the low 32 bits of the instance id, the same key getCopyInfoByID expects;
        // the full id is kept in instanceId.
        const uint32_t key = static_cast<uint32_t>(c.id());
        auto it = _copyInfoMap.find(key);
        if (it == _copyInfoMap.end()) {
            LegionCopyInfo fresh;
            fresh.instanceId = c.id();
            fresh.copyId = c.copy_id();
            it = _copyInfoMap.emplace(key, std::move(fresh)).first;
        }
        LegionCopyInfo& e = it->second;
        e.createTime = c.create_time();
        e.triggerId = c.trigger_id();
        e.triggerName = c.trigger_name();
        e.isApplied = c.is_applied();
        e.unionId = c.union_id();
        e.leftJoinTime = c.left_join_time();
        e.appliedNum = c.applied_num();
        e.leftTime = c.left_time();
        TRACE("left copy time %d join num:%d", static_cast<int>(e.leftTime), static_cast<int>(e.appliedNum));
        // The nested lists are emptied before refilling, since emplace would keep an old entry
        // whose key is already present.
        e.dropItemMap.clear();
        for (const union_fb::union_copy_drop_item& item : c.items()) {
            e.dropItemMap.emplace(item.baseid(), BaseLegBatReward{item.baseid(), item.num()});
        }
        e.nodeInfoMap.clear();
        uint64_t sum = 0;
        for (const union_fb::union_copy_level_info& level : c.level_infos()) {
            e.nodeInfoMap.emplace(level.level_id(),
                                  LegionNodeInfo{level.level_id(), level.finish_percent(), level.enter_time(),
                                                 level.baseid(), level.state()});
            sum += level.finish_percent();
        }
        // Whole-number average over the levels, rounded down: 100, 50 and 25 sum to 175 and give
        // 58. The check avoids dividing by zero; without levels the previous value remains, which
        // is 0 for a new instance.
        if (c.level_infos_size() > 0) {
            e.finishPercent = static_cast<uint32_t>(sum / static_cast<uint64_t>(c.level_infos_size()));
        }
        e.shareList.clear();
        for (const union_fb::union_copy_share_info& s : c.share_info()) {
            e.shareList.push_back({true, true, s.baseid(), s.num(), s.user_id()});
        }
    }
    signals().copiesChanged.emit(rebuilt);
}

// Empties the map now and makes the next refreshCopyInfo report a replacement. Pointers obtained
// from the getCopyInfo methods are invalid afterwards.
void LegionData::clearCopyInfo() {
    _resetCopy = true;
    _copyInfoMap.clear();
}

// A negative index becomes a very large unsigned one, -1 turning into 4294967295, so the single
// range check rejects it as well.
LegionCopyInfo* LegionData::getCopyInfoByIndex(int index) {
    const unsigned position = static_cast<unsigned>(index);
    if (position >= _copyInfoMap.size()) {
        return nullptr;
    }
    return &std::next(_copyInfoMap.begin(), position)->second;
}

LegionCopyInfo* LegionData::getCopyInfoByID(int key) {
    const auto it = _copyInfoMap.find(static_cast<uint32_t>(key));
    return it != _copyInfoMap.end() ? &it->second : nullptr;
}

// Searches by table dungeon id rather than instance id; if several instances share one, the one
// with the lowest map key is returned.
LegionCopyInfo* LegionData::getCopyInfoByCopyID(int copyId) {
    for (auto& entry : _copyInfoMap) {
        if (entry.second.copyId == static_cast<uint32_t>(copyId)) {
            return &entry.second;
        }
    }
    return nullptr;
}

// Builds the sharing state of one dungeon from the reply's items and members, then marks what the
// stored instance lists as already given. It emits no signal.
void LegionData::refreshRewardList(const union_fb::union_copy_share_list& message) {
    const int32_t copyId = static_cast<int32_t>(message.copy_id());
    // Erased first, so that an unknown instance ends with no entry instead of the one from an
    // earlier reply.
    _rewardInfoMap.erase(copyId);
    const LegionCopyInfo* instance = getCopyInfoByCopyID(copyId);
    if (instance == nullptr) {
        TRACE("find copy %d error copy no in List ", copyId);
        return;
    }
    LegionRewardInfo info;
    info.copyId = copyId;
    info.instanceId = message.id();
    for (const union_fb::union_copy_drop_item& item : message.items()) {
        info.itemMap.emplace(item.baseid(), LegionBaseReward{false, false, item.baseid(), item.num(), 0});
    }
    for (const union_fb::union_copy_share_member& m : message.members()) {
        LegionRewardMem mem;
        mem.memberId = m.user_id();
        mem.name = m.user_name();
        mem.damage = m.damage_value();
        mem.activeValue = m.active_value();
        info.memberList.push_back(std::move(mem));
    }
    // Sorted before the share entries are applied; sorting moves the records, so a pointer from
    // getRewardMemByID must not be held across it.
    std::sort(info.memberList.begin(), info.memberList.end(), sortRewardMemList);
    // Each share entry marks both sides, the item with its receiver and the member with the item.
    // The two lookups are independent, so an item missing from the reply still leaves its receiver
    // marked.
    for (const LegionBaseReward& given : instance->shareList) {
        const auto item = info.itemMap.find(given.itemId);
        if (item != info.itemMap.end()) {
            item->second.allocated = true;
            item->second.shared = true;
            item->second.memberId = given.memberId;
        }
        if (LegionRewardMem* mem = info.getRewardMemByID(given.memberId)) {
            mem->allocated = true;
            mem->shared = true;
            mem->itemId = given.itemId;
            mem->itemNum = given.itemNum;
        }
    }
    _rewardInfoMap[copyId] = std::move(info);
}

LegionRewardInfo* LegionData::getRewardInfoByID(int copyId) {
    const auto it = _rewardInfoMap.find(copyId);
    return it != _rewardInfoMap.end() ? &it->second : nullptr;
}

bool sortMember(uint64_t a, uint64_t b) {
    // Each key compared directly: a difference's sign is no strict order for
    // values far apart, and std::sort needs one.
    const LegionData* store = getLegionData();
    const Union::union_member_info& ma = store->getUnionMemberById(a);
    const Union::union_member_info& mb = store->getUnionMemberById(b);
    if (ma.title() != mb.title()) {
        return ma.title() < mb.title();
    }
    if (ma.contribute() != mb.contribute()) {
        return ma.contribute() > mb.contribute();
    }
    if (ma.level() != mb.level()) {
        return ma.level() > mb.level();
    }
    // Two ids that agree in their low 32 bits and all earlier keys count as equal, and std::sort
    // gives such ids no fixed order.
    return static_cast<uint32_t>(a) > static_cast<uint32_t>(b);
}

// Strictly greater, as std::sort requires; members with equal damage have no guaranteed order
// among themselves.
bool sortRewardMemList(const LegionRewardMem& a, const LegionRewardMem& b) {
    return a.damage > b.damage;
}

LegionData* getLegionData() {
    return LegionData::instance();
}
