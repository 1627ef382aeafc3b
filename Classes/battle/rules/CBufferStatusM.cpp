/*
 * Keeps the buffs of one unit by group and carries their effects in the unit's temporary stats. A
 * buff is applied with sign 1 when added and with sign -1 when it is replaced, cleared or has run
 * out, so the stored data must stay exactly what was applied. A member leaves the map before its
 * effect is undone. For a scope seal, buffPrepare draws the sealed digits into param6, which apply
 * reads, so it has to run before the buff is added.
 */
#include "CBufferStatusM.h"

#include "ActionRecords.h"
#include "GameSceneData.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "buffdata.pb.h"
#include "bufftype.pb.h"

namespace {

// Matched against param2, which addBuffer(buffId) fills from the type column of the buffdata
// table, so the numbers must stay those of the table.
enum BuffEffect : uint32_t {
    kAttackUp = 1,
    kDefUp = 2,
    kCritUp = 3,
    kToughUp = 4,
    kHitUp = 5,
    kMissUp = 6,
    kAttackDown = 11,
    kDefDown = 12,
    kCritDown = 13,
    kToughDown = 14,
    kHitDown = 15,
    kMissDown = 16,
    kScopeSeal = 18,
    kAttackTimeUp = 19,
    kAttackTimeDown = 20,
    kMaxHpUp = 21,
    kMaxHpDown = 22,
    kCombUp = 23,
    kCombDown = 24,
};

// Temporary stats wrap as the 32-bit and 64-bit words they are.
int32_t add32(int32_t a, int64_t b) {
    // Adds unsigned because signed overflow is undefined. A negative b still works: 5 and -3
    // become 5 + 4294967293, which wraps to 2.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int64_t add64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

}  // namespace

// The class comes from the bufftype table; countReduce and getBufferByType select buffs by it.
uint32_t CBufferStatusM::buffClass(uint32_t effectType) {
    return tbx::bufftype(effectType).buffordebuff();
}

// Each stat changes by plain addition, so the call with -1 takes back what the call with 1 gave. A
// kDefDown with param4 200 adds -200 when applied and +200 when undone.
void CBufferStatusM::apply(const SkillEffectData& data, int sign) {
    SceneUnit& u = *_owner;
    // Widened before multiplying, so that negating the smallest 32-bit value does not overflow.
    const int64_t percent = int64_t{data.param3} * sign;
    const int64_t value = int64_t{data.param4} * sign;  // sign-extended
    switch (static_cast<uint32_t>(data.param2)) {
        case kAttackUp:
        case kAttackDown: {
            const int64_t s = data.param2 == kAttackUp ? 1 : -1;
            u.setTmpAttackPct(add32(u.getTmpAttackPct(), s * percent));
            u.setTmpAttack(add64(u.getTmpAttack(), s * value));
            break;
        }
        case kDefUp:
        case kDefDown: {
            const int64_t s = data.param2 == kDefUp ? 1 : -1;
            u.setTmpDefPct(add32(u.getTmpDefPct(), s * percent));
            u.setTmpDef(add64(u.getTmpDef(), s * value));
            break;
        }
        // From here to kMissDown only the flat value counts; param3 is not read.
        case kCritUp:
            u.setTmpCrit(add32(u.getTmpCrit(), value));
            break;
        case kCritDown:
            u.setTmpCrit(add32(u.getTmpCrit(), -value));
            break;
        case kToughUp:
            u.setTmpTough(add32(u.getTmpTough(), value));
            break;
        case kToughDown:
            u.setTmpTough(add32(u.getTmpTough(), -value));
            break;
        case kHitUp:
            u.setTmpHitRate(add32(u.getTmpHitRate(), value));
            break;
        case kHitDown:
            u.setTmpHitRate(add32(u.getTmpHitRate(), -value));
            break;
        case kMissUp:
            u.setTmpMiss(add32(u.getTmpMiss(), value));
            break;
        case kMissDown:
            u.setTmpMiss(add32(u.getTmpMiss(), -value));
            break;
        case kScopeSeal:
            // The digits in param6 are taken off the scope when the seal begins and put back when
            // it ends.
            u.changeAttackScope(data.param6, sign > 0 ? -1 : 1);
            break;
        case kAttackTimeUp:
            // value / 1000 when applied, value / (-1000) when undone: signed division.
            u.setTmpAttackTime(add32(u.getTmpAttackTime(), int64_t{data.param4} / (1000 * sign)));
            break;
        case kAttackTimeDown:
            u.setTmpAttackTime(add32(u.getTmpAttackTime(), int64_t{data.param4} / (-1000 * sign)));
            break;
        case kMaxHpUp:
        case kMaxHpDown: {
            const int64_t s = data.param2 == kMaxHpUp ? 1 : -1;
            // The share must be read before the maximum changes; current hit points are then set
            // from it, so the unit keeps its proportion of health. The percentage comes from
            // param4 here, not from param3.
            const uint32_t share = u.getCurrentHpPct();
            u.setBuffMaxHpPct(add32(u.getBuffMaxHpPct(), s * value));
            u.resetCurrentHpByPct(share);
            break;
        }
        case kCombUp:
            u.setCombExtraRatio(add32(u.getCombExtraRatio(), value));
            break;
        case kCombDown:
            u.setCombExtraRatio(add32(u.getCombExtraRatio(), -value));
            break;
        default:
            break;  // stored, counted down and reported without a stat change
    }
}

bool CBufferStatusM::addBuffer(const SkillEffectData& data) {
    if (_owner == nullptr) {
        return false;
    }
    if (GameSceneData* scene = _owner->getGameScene()) {
        scene->battleLog("%u add buff %u,effectid:%u,value:%d,percent:%d,extraData:%d", _owner->getId(),
                         static_cast<uint32_t>(data.param1), static_cast<uint32_t>(data.param2), data.param4,
                         data.param3, data.param6);
    }
    const uint32_t group = tbx::buffdata(static_cast<uint32_t>(data.param1)).group();
    const auto old = _members.find(group);
    if (old != _members.end()) {
        // A new buff of a group replaces the old one; the skill record shows it.
        const BufferMember replaced = old->second;
        // The erase destroys the member, so the copy above is what gets undone. This happens
        // before the new buff is applied.
        _members.erase(old);
        clearBuffer(replaced, false);
    }
    apply(data, 1);
    // param5 is the number of rounds the buff lasts. As the group was emptied above, it holds one
    // buff at a time although the map is a multimap.
    _members.emplace(group, BufferMember{data.param5, data});
    return true;
}

bool CBufferStatusM::addBuffer(uint32_t buffId) {
    const pb::buffdata_data& row = tbx::buffdata(buffId);
    // A tbxid of 0 is taken as no such row, and nothing is added.
    if (row.tbxid() == 0) {
        return false;
    }
    SkillEffectData data;
    data.param1 = static_cast<int32_t>(buffId);
    data.param2 = static_cast<int32_t>(row.type());
    data.param3 = static_cast<int32_t>(row.percent());
    data.param4 = static_cast<int32_t>(row.value());
    // The faction column of the row ends up as the buff's number of rounds.
    data.param5 = static_cast<int32_t>(row.faction());
    return addBuffer(data);
}

// The pointer leads into the map and is valid only until that member is removed; null when the
// group has no buff.
BufferMember* CBufferStatusM::getBuffMember(uint32_t group) {
    const auto it = _members.find(group);
    return it == _members.end() ? nullptr : &it->second;
}

// Undoes a member that has already left the map. Without a scene the stats are still restored, but
// nothing is logged or reported.
void CBufferStatusM::clearBuffer(const BufferMember& member, bool report) {
    if (_owner == nullptr) {
        return;
    }
    GameSceneData* scene = _owner->getGameScene();
    if (scene != nullptr) {
        scene->battleLog("clear buff %u", static_cast<uint32_t>(member.data.param1));
        if (report) {
            auto remove = std::make_unique<stRemoveBuff>();
            remove->buffId = static_cast<uint32_t>(member.data.param1);
            remove->unitId = _owner->getId();
            scene->pushActionCmd(std::move(remove));
        }
    }
    apply(member.data, -1);
}

void CBufferStatusM::clearBuffer(uint32_t group) {
    const auto it = _members.find(group);
    if (it == _members.end()) {
        return;
    }
    const BufferMember member = it->second;
    // Erased first, so the unit no longer holds the buff while its effect is undone; the copy
    // keeps the data alive.
    _members.erase(it);
    clearBuffer(member, true);
}

void CBufferStatusM::clearAll() {
    std::multimap<uint32_t, BufferMember> members;
    // The swap empties the map at once, so the loop walks a local list that no change to _members
    // can disturb.
    members.swap(_members);
    for (const auto& [group, member] : members) {
        clearBuffer(member, true);
    }
}

void CBufferStatusM::countReduce(uint32_t cls) {
    for (auto it = _members.begin(); it != _members.end();) {
        if (buffClass(static_cast<uint32_t>(it->second.data.param2)) != cls) {
            ++it;
            continue;
        }
        it->second.rounds -= 1;
        // A buff with 2 rounds survives the first call for its class and goes at the second; one
        // added with 0 rounds goes at the first.
        if (it->second.rounds <= 0) {
            const BufferMember member = it->second;
            // erase returns the next member, so the loop never steps from a removed one.
            it = _members.erase(it);
            clearBuffer(member, true);
        } else {
            ++it;
        }
    }
}

std::vector<uint32_t> CBufferStatusM::getBufferByType(uint32_t cls) const {
    std::vector<uint32_t> groups;
    for (const auto& [group, member] : _members) {
        if (buffClass(static_cast<uint32_t>(member.data.param2)) == cls) {
            groups.push_back(group);
        }
    }
    return groups;
}

// Completes a scope seal before it is added and writes the scope to be shown into slot 3. Other
// effects pass through with that slot set to 0.
bool CBufferStatusM::buffPrepare(SkillEffectData& data, stSkillEffectData& result) {
    result.slots[3] = 0;
    if (static_cast<uint32_t>(data.param2) != kScopeSeal || _owner == nullptr) {
        return true;
    }
    if (_owner->getIsBoss()) {
        // Bosses cannot be sealed.
        data.param4 = 0;
        result.slots[3] = static_cast<uint32_t>(_owner->getScope());
        return true;
    }
    GameSceneData* scene = _owner->getGameScene();
    if (scene == nullptr) {
        return true;
    }
    std::vector<uint32_t> candidates;
    const std::vector<uint32_t>& reach = _owner->getAttackScope();
    // Only directions the unit can reach are candidates, and at most eight, since kPow10 has eight
    // places.
    for (uint32_t d = 0; d < reach.size() && d < 8; ++d) {
        if (reach[d] != 0) {
            candidates.push_back(d);
        }
    }
    // param4 counts in thousands: 2000 picks 2 directions, 1999 picks 1, and a negative value
    // picks none.
    const int32_t picks = data.param4 / 1000;
    scene->getSkillManager(kSceneUnitNpc)
        .randomSelect(candidates, picks > 0 ? static_cast<uint32_t>(picks) : 0u);
    static constexpr uint32_t kPow10[8] = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    uint32_t digits = 0;
    for (uint32_t d : candidates) {
        const uint32_t v = reach[d];
        uint32_t at = d;
        if (_owner->getType() == kSceneUnitPlayer && d != 0 && d != 4) {
            at = 8 - d;  // the player's digits are mirrored left-right
        }
        // Each sealed direction contributes its whole reach at its decimal place. A reach of 3 in
        // direction 2 gives 300000 for the NPC side, but 30 for the player, whose place becomes 8
        // - 2 = 6.
        digits += v * kPow10[at];
        scene->battleLog("calc scope %d", static_cast<int32_t>(digits));
    }
    data.param6 = static_cast<int32_t>(digits);
    scene->battleLog("calc scope2 %u", digits);
    // The slot shows the scope left after the seal: 10101010 less 100010 gives 10001000.
    result.slots[3] = static_cast<uint32_t>(_owner->getScope()) - digits;
    return true;
}
