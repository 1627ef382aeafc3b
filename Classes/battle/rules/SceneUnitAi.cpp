// A unit's choice of position: its candidates, how each is valued, and the
// orders that pick the winner. The server replays the choice, so every
// comparison keeps its signedness and wrap.
#include "GameSceneData.h"
#include "SceneUnit.h"

// True means a beats b. Kind 3 and unlisted kinds look only at a.stay; selectWalkPos passes later
// candidates, whose stay is 0, as a, so under those kinds the unit keeps its current tiles.
bool SceneEntryAi::sortPosInfo(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b, uint32_t aiKind) {
    switch (aiKind) {
        case 1:
            return sortPosInfo1(a, b);
        case 2:
            return sortPosInfo2(a, b);
        case 3:
            return sortPosInfo3(a, b);
        default:
            return a.stay != 0;
    }
}

bool SceneEntryAi::sortPosInfo1(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b) {
    if (a.killValue != b.killValue) {
        return a.killValue > b.killValue;
    }
    if ((a.damageDealt != 0) != (b.damageDealt != 0)) {
        return a.damageDealt != 0;
    }
    // Here both candidates deal damage or neither does, so testing a is enough. If neither does,
    // damage taken counts only after distance.
    if (a.damageDealt != 0) {
        // Modulo 2^64: taking more than dealing compares as a huge value.
        const uint64_t na = a.damageDealt - a.damageTaken;
        const uint64_t nb = b.damageDealt - b.damageTaken;
        if (na != nb) {
            return na > nb;
        }
    }
    // On a tie so far, moving beats standing still.
    if (a.stay != 0) {
        return false;
    }
    if (b.stay != 0) {
        return true;
    }
    if (a.distanceSum != b.distanceSum) {
        return a.distanceSum < b.distanceSum;
    }
    if (a.damageTaken != b.damageTaken) {
        return a.damageTaken < b.damageTaken;
    }
    return sortPosInfo4(a, b);
}

bool SceneEntryAi::sortPosInfo2(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b) {
    if (a.killValue != b.killValue) {
        return a.killValue > b.killValue;
    }
    if ((a.damageDealt != 0) != (b.damageDealt != 0)) {
        return a.damageDealt != 0;
    }
    const auto ratio = [](const SceneEntryAiPosInfo& c) {
        // The added 1 avoids a division by zero: 3000 dealt and 999 taken give 3000. If neither
        // candidate deals damage, both ratios are 0 and distance decides.
        return static_cast<uint32_t>(c.damageDealt * 1000 / (c.damageTaken + 1));
    };
    const uint32_t ra = ratio(a);
    const uint32_t rb = ratio(b);
    if (ra != rb) {
        return ra > rb;
    }
    if (a.distanceSum != b.distanceSum) {
        return a.distanceSum < b.distanceSum;
    }
    return sortPosInfo4(a, b);
}

bool SceneEntryAi::sortPosInfo3(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& /*b*/) {
    return a.stay != 0;
}

// Last tie-break: the first differing tile decides, lower x before lower y. Identical positions
// return false, so the earlier candidate stays.
bool SceneEntryAi::sortPosInfo4(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b) {
    if (a.unitId != b.unitId) {
        return a.unitId > b.unitId;
    }
    if (a.tiles.size() != b.tiles.size()) {
        return a.tiles.size() > b.tiles.size();
    }
    for (size_t i = 0; i < a.tiles.size(); ++i) {
        if (a.tiles[i].x != b.tiles[i].x) {
            return a.tiles[i].x < b.tiles[i].x;
        }
        if (a.tiles[i].y != b.tiles[i].y) {
            return a.tiles[i].y < b.tiles[i].y;
        }
    }
    return false;
}

bool SceneUnit::selectWalkPos(SceneEntryAiPosInfo& result) {
    std::vector<PosList> positions;
    if (!getWalkablePosList(positions)) {
        return false;
    }
    // The current tiles go to index 0, which the loop below marks as stay.
    positions.insert(positions.begin(), _posList);
    std::vector<SceneEntryAiPosInfo> valued;
    for (size_t i = 0; i < positions.size(); ++i) {
        SceneEntryAiPosInfo info;
        info.unitId = getId();
        info.tiles = positions[i];
        info.stay = i == 0 ? 1 : 0;
        if (getAiPosValue(&info)) {
            valued.push_back(std::move(info));
        }
    }
    if (valued.empty()) {
        return false;
    }
    // _scene is set here: without it getAiPosValue fails for each candidate and valued is empty.
    const uint32_t kind = _scene->getAiID(getType());
    size_t best = 0;
    for (size_t i = 1; i < valued.size(); ++i) {
        if (sortPosInfo(valued[i], valued[best], kind)) {
            best = i;
        }
    }
    result = valued[best];
    return true;
}

bool SceneUnit::getAiPosValue(SceneEntryAiPosInfo* info) {
    if (_scene == nullptr || info == nullptr) {
        return false;
    }
    // Saves the battle before the trial move; reloadData below restores it, so a return added
    // between the two would leave the trial in place.
    _scene->recordData();
    if (info->stay == 0) {
        moveEntry(info->tiles, false, false);
    }
    for (const auto& [fid, friendUnit] : _scene->getEntryMap()) {
        if (!isFriend(friendUnit) || friendUnit->isInvalid()) {
            continue;
        }
        // Distance from this friend to its nearest living enemy: 0 once one is in skill range,
        // 9999 when there is none. The moving unit counts among its own friends. Two friends at 3
        // and 0 add 3 to the sum.
        int32_t d = 9999;
        for (const auto& [eid, enemy] : _scene->getEntryMap()) {
            if (enemy->isInvalid() || friendUnit->isFriend(enemy)) {
                continue;
            }
            if (friendUnit->inSkillRange(enemy)) {
                d = 0;
                break;
            }
            d = std::min(d, friendUnit->getDistance(enemy));
        }
        info->distanceSum =
            static_cast<int32_t>(static_cast<uint32_t>(info->distanceSum) + static_cast<uint32_t>(d));
    }
    // Has to run before reloadData, while the unit still stands on the trial tiles.
    _scene->getEntryposAi(this, *info);
    _scene->reloadData();
    return true;
}
