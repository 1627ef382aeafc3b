/*
 * Keeps the stage graph from the table beside the live stages from the server and derives what the
 * map shows from both. The constructor loads every row and then fills in the predecessors; server
 * messages later replace or update live stages, after which refreshLinkInfo recomputes states and
 * previews. Signals go out after the new data is stored, so a listener reads finished values. The
 * last and current state of each stage are kept together, which lets getNewPassNode find a stage
 * that has just been passed.
 */
#include "RedBattleData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "Trace.h"
#include "red_cliff_map.pb.h"

namespace {

std::vector<uint32_t> idList(const std::string& text) {
    std::vector<uint32_t> ids;
    for (const std::string& piece : tbx::listItems(text, ",")) {
        ids.push_back(tbx::itemUnsigned(piece));
    }
    return ids;
}

// "id,count;id,count": pairs of any other size are skipped, the earlier pair
// of an id wins.
std::map<uint32_t, uint32_t> pairList(const std::string& text) {
    std::map<uint32_t, uint32_t> pairs;
    for (const std::vector<std::string>& parts : tbx::listEntries(text, ";", ",")) {
        if (parts.size() == 2) {
            pairs.emplace(tbx::itemUnsigned(parts[0]), tbx::itemUnsigned(parts[1]));
        }
    }
    return pairs;
}

// State 1 comes from the server; 3 is also what getRedInfoState derives for a reachable,
// uncontested stage that the server left at 0.
bool fightable(int state) {
    return state == 1 || state == 3;
}

}  // namespace

RedBattleData::RedBattleData() {
    TRACE("[data] %s built", "RedBattleData");
    for (const pb::red_cliff_map_map& row : tbx::red_cliff_map().datas()) {
        if (!loadBaseRedInfo(row)) {
            break;
        }
    }
    // Needs all rows loaded first, because a row's way list may name a row that comes later in the
    // table.
    initBasePreNode();
}

RedBattleData::~RedBattleData() {
    TRACE("[data] %s released", "RedBattleData");
}

RedBattleData::Signals& RedBattleData::signals() {
    // The signals live in a function static, apart from the instance, so connecting to them does
    // not create a RedBattleData and connections do not hang on its lifetime.
    static Signals s;
    return s;
}

bool RedBattleData::loadBaseRedInfo(const pb::red_cliff_map_map& row) {
    BaseRedInfo node;
    node.id = row.id();
    node.level = row.lv();
    node.way = idList(row.way());
    node.sameLevel = idList(row.samelevel());
    node.drop = pairList(row.drop());
    node.changeDrop = pairList(row.changedrop());
    // Moving the node leaves its plain integer id unchanged, so the key is right in whichever
    // order the arguments are evaluated.
    _baseInfos.emplace(node.id, std::move(node));
    return true;
}

void RedBattleData::initBasePreNode() {
    std::vector<uint32_t> roots;
    getBaseInfoByLevel(roots, 1);
    // Each node is walked once: a shared sub-graph adds no predecessor on a
    // second walk that its first walk did not add, in the same order, and a
    // walk of every path grows exponentially with the levels.
    std::set<uint32_t> walked;
    struct Walker {
        RedBattleData& data;
        std::set<uint32_t>& walked;
        void walk(BaseRedInfo* node) {
            // The insert fails for a node already walked, which also ends the recursion if the
            // table holds a cycle.
            if (node == nullptr || !walked.insert(node->id).second) {
                return;
            }
            for (uint32_t childId : node->way) {
                auto child = data._baseInfos.find(childId);
                if (child == data._baseInfos.end()) {
                    continue;
                }
                walk(&child->second);
                std::vector<uint32_t>& pre = child->second.preNodes;
                // The edge is recorded even when the child was walked before. With 1 leading to 2
                // and 3, and both leading to 4, node 4 ends with predecessors 2 and 3. The search
                // keeps a child listed twice from getting the same predecessor twice.
                if (std::find(pre.begin(), pre.end(), node->id) == pre.end()) {
                    pre.push_back(node->id);
                }
            }
        }
    } walker{*this, walked};
    for (uint32_t id : roots) {
        // The ids were just read from this map, so the index operator finds existing nodes and
        // adds none.
        walker.walk(&_baseInfos[id]);
    }
}

// Handles the direct children of one node and does not go deeper, unlike the walk above.
void RedBattleData::initBasePreNode(BaseRedInfo* node) {
    if (node == nullptr) {
        return;
    }
    for (uint32_t childId : node->way) {
        auto child = _baseInfos.find(childId);
        if (child == _baseInfos.end()) {
            continue;
        }
        std::vector<uint32_t>& pre = child->second.preNodes;
        if (std::find(pre.begin(), pre.end(), node->id) == pre.end()) {
            pre.push_back(node->id);
        }
    }
}

// Appends in ascending id order without clearing the list, so the result is true whenever the list
// ends non-empty, even from entries it already had.
bool RedBattleData::getBaseInfoByLevel(std::vector<uint32_t>& ids, uint32_t level) const {
    for (const auto& entry : _baseInfos) {
        if (entry.second.level == level) {
            ids.push_back(entry.first);
        }
    }
    return !ids.empty();
}

const BaseRedInfo* RedBattleData::getBaseInfoById(uint32_t id) const {
    auto it = _baseInfos.find(id);
    return it == _baseInfos.end() ? nullptr : &it->second;
}

// The pointer refers into the live map. It survives added stages but not initRedInfo or a change
// of character, which clear the map, so callers should look it up again instead of keeping it.
RedInfo* RedBattleData::getRedInfoById(uint32_t id) {
    auto it = _redInfos.find(id);
    return it == _redInfos.end() ? nullptr : &it->second;
}

bool RedBattleData::serverState(uint32_t id, uint32_t& state) const {
    auto it = _redInfos.find(id);
    if (it == _redInfos.end()) {
        return false;
    }
    // Gives the server's raw value, not the derived state, so getRedInfoState does not depend on
    // which stages were recomputed first.
    state = it->second.info.state();
    return true;
}

int RedBattleData::getRedInfoState(uint32_t id) const {
    auto it = _redInfos.find(id);
    if (it == _redInfos.end()) {
        return 0;
    }
    const RedInfo& stage = it->second;
    // A non-zero state from the server wins; the rules below fill in just the zeros.
    if (stage.info.state() != 0) {
        return static_cast<int>(stage.info.state());
    }
    // A stage without a table row stays reachable and uncontested, which gives 3.
    bool reachable = true;
    bool contested = false;
    if (const BaseRedInfo* node = stage.baseInfo) {
        reachable = node->preNodes.empty();
        uint32_t s = 0;
        // One predecessor in state 2 is enough to open the stage.
        for (uint32_t pre : node->preNodes) {
            if (serverState(pre, s) && s == 2) {
                reachable = true;
                break;
            }
        }
        for (uint32_t other : node->sameLevel) {
            if (serverState(other, s) && s != 0) {
                contested = true;
                break;
            }
        }
    }
    // With a passed predecessor and quiet neighbours on its level the result is 3, or 4 once a
    // neighbour has a non-zero server state. Without a passed predecessor the same two cases give
    // 0 and 5.
    if (reachable) {
        return contested ? 4 : 3;
    }
    return contested ? 5 : 0;
}

void RedBattleData::refreshLinkInfo(bool full) {
    for (auto& entry : _redInfos) {
        RedInfo& stage = entry.second;
        stage.lastState = stage.state;
        stage.state = getRedInfoState(entry.first);
        // After a whole map, last and current state are made equal, so stages that were already
        // passed are not reported as new by getNewPassNode.
        if (full) {
            stage.lastState = stage.state;
        }
    }
    // A second pass is needed because a locked stage looks at the states of its predecessors.
    // State 5 keeps the linkShown it had.
    for (auto& entry : _redInfos) {
        RedInfo& stage = entry.second;
        switch (stage.state) {
            case 1:
            case 3:
                stage.linkShown = true;
                break;
            case 2:
            case 4:
                stage.linkShown = false;
                break;
            case 0:
                stage.linkShown = false;
                if (stage.baseInfo != nullptr) {
                    for (uint32_t pre : stage.baseInfo->preNodes) {
                        auto p = _redInfos.find(pre);
                        // A locked stage shows its preview when a predecessor can be fought.
                        // Stages run by ascending id, so a predecessor with a smaller id already
                        // has its linkShown from this pass.
                        if (p != _redInfos.end() && p->second.linkShown && fightable(p->second.state)) {
                            stage.linkShown = true;
                            break;
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
}

void RedBattleData::addRedInfo(const battle::ChibiMap& stage) {
    RedInfo info;
    info.id = stage.mapid();
    info.info = stage;
    info.baseInfo = getBaseInfoById(stage.mapid());
    // An id already present keeps its old entry, which is why refreshRedInfo looks the stage up
    // first.
    _redInfos.emplace(info.id, std::move(info));
}

void RedBattleData::initRedInfo(const battle::ChibiMapData& message) {
    _redInfos.clear();
    setPassNum(static_cast<int>(message.pass_times()));
    setScore(message.score());
    setLeftRefreshNum(message.left_count());
    for (const battle::ChibiMap& stage : message.data()) {
        addRedInfo(stage);
    }
    refreshLinkInfo(true);
    signals().mapChanged.emit(true);
}

void RedBattleData::refreshRedInfo(const battle::ChibiMapData& message) {
    setScore(message.score());
    setLeftRefreshNum(message.left_count());
    setPassNum(static_cast<int>(message.pass_times()));
    for (const battle::ChibiMap& stage : message.data()) {
        if (RedInfo* live = getRedInfoById(stage.mapid())) {
            // Just the server record is replaced; the old derived state stays for refreshLinkInfo
            // to save. A stage going from 3 to 2 thus ends with lastState 3 and state 2.
            live->info = stage;
        } else {
            addRedInfo(stage);
        }
    }
    // All stages are recomputed, not just those in the message, since one passed stage can open or
    // contest others.
    refreshLinkInfo(false);
    signals().mapChanged.emit(false);
}

void RedBattleData::initDetailInfo(const battle::ChibiBattleDetailInfo& message) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    for (const msg::t_BattleCardData& entry : message.players()) {
        MonsterCard* card = entry.mercenary() ? cards->getZhuzhenCard() : cards->getCardById(entry.thisid());
        // Cards the client does not have are skipped and the rest of the list is still applied.
        if (card == nullptr) {
            continue;
        }
        card->setCurrentHp(static_cast<int>(entry.lefthp()));
        card->setCurrentAnger(static_cast<int>(entry.anger()));
    }
    _detailInfo = message;
    signals().detailChanged.emit(message.mapid());
}

void RedBattleData::initChibiRank(const Cmd::stRetChibiRankInfo* cmd, uint32_t length) {
    _chibiRank.clear();
    Zov::RecordReader r(cmd, length);
    // A reply too short for its fixed part leaves the list empty and the own entry as it was.
    // Listeners are still told, so the page can clear.
    if (length < kRankHeadSize) {
        signals().rankChanged.emit();
        return;
    }
    // The count sits at byte 10 and takes two bytes, and the own entry takes 57, which makes the
    // 69 of kRankHeadSize. A length of 183 has room for two more entries.
    r.seek(10);
    const uint16_t declared = r.u16();
    const uint8_t* own = r.bytes(kRankEntrySize);
    const uint32_t count = r.count(declared, kRankEntrySize);
    _chibiRank.resize(count);
    for (Cmd::ChibiRankUnit& unit : _chibiRank) {
        std::memcpy(&unit, r.bytes(kRankEntrySize), kRankEntrySize);
    }
    // The own entry is allocated once and then overwritten, so getMyChibiRank returns null until
    // the first full reply and again after a change of character.
    if (!_myChibiRank) {
        _myChibiRank.reset(new Cmd::ChibiRankUnit());
    }
    std::memcpy(_myChibiRank.get(), own, kRankEntrySize);
    signals().rankChanged.emit();
}

// When several stages can be fought, the one with the smallest id is returned.
int RedBattleData::getFightNodeID() const {
    for (const auto& entry : _redInfos) {
        if (fightable(entry.second.state)) {
            return static_cast<int>(entry.first);
        }
    }
    return static_cast<int>(kStartNode);
}

int RedBattleData::getNewPassNode() const {
    for (const auto& entry : _redInfos) {
        // Picks the smallest id that went from fightable to passed in the last refresh; 0 means
        // none. After stateSave the two states are equal and the same stage is not found again.
        if (entry.second.state == 2 && fightable(entry.second.lastState)) {
            return static_cast<int>(entry.first);
        }
    }
    return 0;
}

void RedBattleData::stateSave() {
    for (auto& entry : _redInfos) {
        entry.second.lastState = entry.second.state;
    }
}

bool RedBattleData::isRedBattleClear() const {
    std::vector<uint32_t> last;
    getBaseInfoByLevel(last, kLastLevel);
    // The event counts as cleared just when the table has exactly one node on the last level and
    // its live stage is in state 2.
    if (last.size() != 1) {
        return false;
    }
    auto it = _redInfos.find(last.front());
    return it != _redInfos.end() && it->second.state == 2;
}

void RedBattleData::noteCharacter(uint64_t charId) {
    // The first character noted clears nothing, and neither does a repeat of the same one.
    if (_haveCharId && charId != _charId) {
        _redInfos.clear();
        _chibiRank.clear();
        _myChibiRank.reset();
        _initData = false;
    }
    _charId = charId;
    _haveCharId = true;
}

RedBattleData* getRedBattleData() {
    return RedBattleData::instance();
}
