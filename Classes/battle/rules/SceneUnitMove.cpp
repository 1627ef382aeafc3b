// The grid geometry of a battle unit: directions, reach, walkable positions,
// the tiles shown to the player and the move itself. The server replays these
// rules, so the visiting orders and tie-breaks below are part of the outcome.
#include <algorithm>
#include <cstdlib>

#include "ActionRecords.h"
#include "GameSceneData.h"
#include "SceneUnit.h"

namespace {

// Even indices are the straight directions and odd ones the diagonals; index + 4 modulo 8 is the
// opposite direction. _attackScope and _walkScope are indexed by these numbers, so reordering the
// rows would change the reach of units.
constexpr int32_t kIndexOffsets[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

bool isStraight(int32_t index) {
    return index == 0 || index == 2 || index == 4 || index == 6;
}

// Keeps the number and order of the tiles, so the front of the result is the front tile moved.
PosList shifted(const PosList& tiles, const CPoint& offset) {
    PosList out;
    out.reserve(tiles.size());
    for (const CPoint& t : tiles) {
        out.emplace_back(t.x + offset.x, t.y + offset.y);
    }
    return out;
}

bool contains(const PosList& tiles, const CPoint& tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

}  // namespace

CPoint SceneUnit::getIndexPos(int32_t index) {
    if (index < 0 || index > 7) {
        return CPoint();
    }
    return CPoint(kIndexOffsets[index][0], kIndexOffsets[index][1]);
}

// Gives the direction of an adjacent tile, or -1 for the same tile and for anything farther. From
// (3, 3) to (4, 2) the difference is (1, -1), which is index 1. The differences are 64-bit so that
// distant coordinates can't overflow.
int32_t SceneUnit::getPosIndex(const CPoint& from, const CPoint& to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    for (int32_t i = 0; i < 8; ++i) {
        if (dx == kIndexOffsets[i][0] && dy == kIndexOffsets[i][1]) {
            return i;
        }
    }
    return -1;
}

// The anchor of a unit is its smallest x with its largest y, whatever the order of the tiles.
// Tiles (2, 5), (3, 5), (2, 6) and (3, 6) give (2, 6).
CPoint SceneUnit::getPos() const {
    if (_posList.empty()) {
        return CPoint();
    }
    CPoint pos = _posList.front();
    for (const CPoint& t : _posList) {
        pos.x = std::min(pos.x, t.x);
        pos.y = std::max(pos.y, t.y);
    }
    return pos;
}

// Steps along x plus steps along y between the closest pair of tiles, so (1, 1) to (3, 2) is 3 and
// a diagonal neighbour is 2, not 1. A missing unit or one without tiles counts as 100 away.
int32_t SceneUnit::getDistance(const SceneUnit* other) const {
    if (other == nullptr || _posList.empty() || other->_posList.empty()) {
        return 100;
    }
    int64_t best = INT64_MAX;
    using std::llabs;
    for (const CPoint& a : _posList) {
        for (const CPoint& b : other->_posList) {
            best = std::min<int64_t>(best, std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y));
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(best, int64_t{INT32_MAX}));
}

// Appends to the list without clearing it or removing duplicates, so neighbouring tiles of a large
// unit can add the same tile twice. The result is also true when the caller's list already held
// something.
bool SceneUnit::getAttackPosList(PosList& list) {
    for (const CPoint& own : _posList) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) {
                    continue;
                }
                // Never -1, because the centre is skipped and the other eight offsets are all in
                // the table.
                const int32_t index = getPosIndex(CPoint(), CPoint(dx, dy));
                if (_attackScope[static_cast<size_t>(index)] != 0) {
                    list.emplace_back(own.x + dx, own.y + dy);
                }
            }
        }
    }
    return !list.empty();
}

// Settles on one direction for each target tile and tests only that one against the attack scope;
// a single tile in reach is enough.
bool SceneUnit::inRange(const PosList& tiles) const {
    for (const CPoint& t : tiles) {
        int32_t index = -1;
        if (_posList.size() == 1) {
            index = getPosIndex(_posList.front(), t);
        } else {
            // Without a straight direction the last adjacent own tile decides. For own tiles (0,
            // 0), (1, 0), (0, 1), (1, 1) and target (2, 0), tile (1, 0) gives index 2 and ends the
            // search; going on, (1, 1) would have replaced it with the diagonal 1.
            for (const CPoint& own : _posList) {
                const int32_t i = getPosIndex(own, t);
                if (i == -1) {
                    continue;
                }
                index = i;
                if (isStraight(i)) {
                    break;  // a straight direction decides at once
                }
            }
        }
        // The -1 test must come first, since the cast would turn -1 into a huge index.
        if (index != -1 && _attackScope[static_cast<size_t>(index)] != 0) {
            return true;
        }
    }
    return false;
}

// Compared by id, so a unit is never within its own skill range.
bool SceneUnit::inSkillRange(const SceneUnit* other) const {
    if (other == nullptr || other->getId() == getId()) {
        return false;
    }
    return inRange(other->_posList);
}

// Collects the tile pairs through which this unit reaches the target, keyed by direction. A pair
// replaces an entry already stored for its direction.
bool SceneUnit::getInRangePos(const SceneUnit* target, std::map<int32_t, CombPos>& out) const {
    if (target == nullptr) {
        return false;
    }
    const PosList& targetTiles = target->_posList;
    auto entry = [](const CPoint& own, const CPoint& t, int32_t index) {
        return CombPos{own.x, own.y, t.x, t.y, index};
    };
    if (targetTiles.size() == 1) {
        const CPoint& t = targetTiles.front();
        for (const CPoint& own : _posList) {
            const int32_t index = getPosIndex(own, t);
            // The first own tile with a direction in scope wins. Unlike inRange, the scope is
            // tested for each own tile and straight directions get no preference.
            if (index != -1 && _attackScope[static_cast<size_t>(index)] != 0) {
                out[index] = entry(own, t, index);
                break;
            }
        }
    } else if (_posList.size() <= 1) {
        // One own tile against several target tiles: each lies in a different direction, so there
        // can be several entries.
        for (const CPoint& t : targetTiles) {
            if (_posList.empty()) {
                break;
            }
            const int32_t index = getPosIndex(_posList.front(), t);
            if (index != -1 && _attackScope[static_cast<size_t>(index)] != 0) {
                out[index] = entry(_posList.front(), t, index);
            }
        }
    }
    return !out.empty();
}

// Walks up to _walkScope steps in each direction and appends a whole position, with all tiles of
// the unit, for each place it may take. Tiles in the way are either passed over or end that
// direction.
bool SceneUnit::getWalkablePosList(std::vector<PosList>& list) {
    if (_scene == nullptr || _posList.empty()) {
        return !list.empty();
    }
    const uint32_t scale = getScale();
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const int32_t index = getPosIndex(CPoint(), CPoint(dx, dy));
            const uint32_t steps = _walkScope[static_cast<size_t>(index)];
            bool stop = false;
            for (uint32_t k = 1; k <= steps && !stop; ++k) {
                // Counted from the current position and not from the previous step: direction (1,
                // -1) at step 3 is (3, -3).
                const CPoint offset(dx * static_cast<int32_t>(k), dy * static_cast<int32_t>(k));
                const PosList moved = shifted(_posList, offset);
                // Tested before the exemption for feature 1 below, so an invalid tile ends the
                // direction for those units too.
                if (!std::all_of(moved.begin(), moved.end(),
                                 [this](const CPoint& t) { return _scene->checkBlockValid(t); })) {
                    break;
                }
                if (_scene->canEntryStop(offset, this)) {
                    list.push_back(moved);
                    continue;
                }
                if (getFeature() == 1) {
                    continue;  // passes over anything inside the grid
                }
                if (scale == 1) {
                    const SceneUnit* e = _scene->findEntryBaseByPos(moved.front());
                    if (e == nullptr) {
                        break;  // an obstacle
                    }
                    // An enemy ends the direction, but only when the loop tests its condition
                    // again, so the swap check below still runs for this step.
                    stop = !isFriend(e);
                    if (e->getScale() != 1) {
                        continue;
                    }
                    // Only an adjacent one-tile unit can be swapped with: a friend for feature 2,
                    // an enemy for feature 3. The occupied tile is listed as a destination, and
                    // moveEntry turns a move onto it into an exchange.
                    if (k == 1) {
                        if ((getFeature() == 2 && isFriend(e)) || (getFeature() == 3 && !isFriend(e))) {
                            list.push_back(PosList{moved.front()});
                        }
                    }
                } else {
                    // A large unit passes only over tiles all held by friends.
                    for (const CPoint& t : moved) {
                        const SceneUnit* e = _scene->findEntryBaseByPos(t);
                        if (e == nullptr || !isFriend(e)) {
                            stop = true;
                        }
                    }
                }
            }
        }
    }
    return !list.empty();
}

// Flattens the walkable positions into tiles and drops those the unit already stands on, since a
// large unit's next position overlaps its present one. Tiles shared by several positions stay in
// the list more than once.
bool SceneUnit::getDisplayPosList(PosList& tiles) {
    std::vector<PosList> positions;
    if (!getWalkablePosList(positions)) {
        return false;
    }
    for (const PosList& position : positions) {
        tiles.insert(tiles.end(), position.begin(), position.end());
    }
    tiles.erase(
        std::remove_if(tiles.begin(), tiles.end(), [this](const CPoint& t) { return contains(_posList, t); }),
        tiles.end());
    return true;
}

// Tries each walkable position for real, asks whether the unit could move on from there, and rolls
// back. A tile gets lock 1 when no onward move exists.
bool SceneUnit::getDisplayPosWithLockInfoList(std::vector<PositionCloseInfo>& infos) {
    if (_scene == nullptr) {
        return false;
    }
    // One snapshot, taken before the first trial move, serves each reloadData below.
    _scene->recordData();
    std::vector<PosList> positions;
    if (!getWalkablePosList(positions)) {
        return false;
    }
    for (const PosList& position : positions) {
        // With both flags off the trial records no move, pushes no command and collects no item.
        moveEntry(position, false, false);
        std::vector<PosList> onward;
        const uint8_t lock = getWalkablePosList(onward) ? 0 : 1;
        for (const CPoint& t : position) {
            const auto it = std::find_if(infos.begin(), infos.end(), [&t](const PositionCloseInfo& i) {
                return i.x == t.x && i.y == t.y;
            });
            if (it != infos.end()) {
                // A tile shared by several positions stays locked only if all of them are dead
                // ends: 1 & 0 gives 0.
                it->lock = static_cast<uint8_t>(it->lock & lock);
            } else {
                infos.push_back(PositionCloseInfo{t.x, t.y, lock});
            }
        }
        _scene->reloadData();
    }
    // Has to follow the last reloadData, because it compares with the tiles the unit started from.
    infos.erase(
        std::remove_if(infos.begin(), infos.end(),
                       [this](const PositionCloseInfo& i) { return contains(_posList, CPoint(i.x, i.y)); }),
        infos.end());
    return true;
}

bool SceneUnit::checkCanMove(const CPoint& tile) {
    PosList tiles;
    if (getDisplayPosList(tiles) && contains(tiles, tile)) {
        return true;
    }
    // Staying put is allowed even with no walkable position. The list above leaves out the unit's
    // own tiles, so its anchor needs this separate test; a large unit's other tiles are refused.
    return tile == getPos();
}

// Checks the tiles and their number, then either swaps with the unit on the first tile or moves.
// It doesn't test the walk scope, so callers must have checked reach, as through checkCanMove.
bool SceneUnit::moveEntry(const PosList& tiles, bool display, bool collect) {
    if (_scene == nullptr || _scene->getAreaOver() || tiles.empty()) {
        return false;
    }
    // Read before the move, since getPos works from the tiles that are replaced below.
    const CPoint from = getPos();
    for (const CPoint& t : tiles) {
        if (!_scene->checkBlockValid(t)) {
            _scene->battleLog("%d从位置pos:%d-%d移动到pos:%d-%d失败，无法移动", static_cast<int>(getId()),
                              from.x, from.y, tiles.front().x, tiles.front().y);
            return false;
        }
    }
    PosList position = tiles;
    // Sorted so that the first tile, which decides about a swap, doesn't depend on the order the
    // caller used.
    std::sort(position.begin(), position.end());
    if (display) {
        _scene->battleLog("%d从位置pos:%d-%d移动到pos:%d-%d", static_cast<int>(getId()), from.x, from.y,
                          position.front().x, position.front().y);
    }
    const uint32_t scale = getScale();
    // A unit of scale 2 needs exactly 4 tiles. The product is taken in 64 bits so that it can't
    // wrap into a matching size.
    if (position.size() != uint64_t{scale} * scale) {
        _scene->battleLog("移动位置size和配置不一致%u,%u", static_cast<unsigned>(position.size()),
                          scale * scale);
        return false;
    }
    SceneUnit* other = _scene->findEntryBaseByPos(position.front());
    // A large unit moving one step may find itself on the first tile, which is no swap.
    if (other != nullptr && other != this) {
        if (display) {
            _scene->battleLog("交换位置,位置1:%u,%u,位置2:%u,%u", static_cast<unsigned>(position.front().x),
                              static_cast<unsigned>(position.front().y), static_cast<unsigned>(from.x),
                              static_cast<unsigned>(from.y));
        }
        if (_scene->exchangePosCheck(getId(), other->getId())) {
            if (display) {
                auto exchange = std::make_unique<stExchangeInfo>();
                exchange->unitId = getId();
                exchange->otherId = other->getId();
                // Queued before exchangePos, so it comes ahead of anything the exchange itself may
                // queue.
                push(std::move(exchange));
            }
            // The collect flag is handed on because this path returns before the collectItem call
            // at the end.
            _scene->exchangePos(getId(), other->getId(), collect);
            return true;
        }
        debugMsg();
        other->debugMsg();
        _scene->battleLog("位置交换失败");
        return false;
    }
    if (display) {
        battle::VerifyMoveData* verify = _scene->getLogData().add_move_infos();
        verify->set_id(getId());
        for (const CPoint& t : position) {
            battle::EntryPos* pos = verify->add_m_newposlist();
            pos->set_posx(static_cast<uint32_t>(t.x));
            pos->set_posy(static_cast<uint32_t>(t.y));
        }
        // The move is logged for verification either way, but the command is queued only for NPCs
        // and in auto mode.
        if (getType() == kSceneUnitNpc || _scene->getPlayerAutoMode() != 0) {
            auto move = std::make_unique<stMoveData>();
            move->unitId = getId();
            move->posList = position;
            push(std::move(move));
        }
    }
    // The scene is given the unit and not its tiles, so the old position must be removed while
    // _posList still holds it, and the new one entered after the change.
    _scene->removeEntryPosData(this);
    _posList = position;
    _scene->insertEntryPosData(this);
    // Comes last, when the unit is already entered at its new tiles.
    if (collect) {
        _scene->collectItem(getId());
    }
    return true;
}
