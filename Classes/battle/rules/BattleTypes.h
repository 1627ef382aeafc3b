#pragma once
// The small value types the battle rules share: tiles, tile objects, map-file
// spots, item amounts and the state a unit carries into a battle.
#include <cstdint>
#include <vector>

// A tile: x the column (growing to the right), y the row (growing downwards).
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    CPoint() = default;
    CPoint(int32_t px, int32_t py) : x(px), y(py) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    // Ascending by x, then y: the order of a unit's tile list.
    bool operator<(const CPoint& o) const { return x != o.x ? x < o.x : y < o.y; }
};

using PosList = std::vector<CPoint>;

// One tile object, owned by the battle data's block map.
struct GameBlockData {
    enum Type : uint32_t {
        kObstacle = 2,  // an `obstacledata` object; blocks moves
        kBoard = 3,     // a stone slab
        kHeart = 4,
        kReward = 6,  // a reward item of a reward battle
    };
    uint32_t id = 0;  // from GameSceneData::dispatchId
    int32_t x = 0;
    int32_t y = 0;
    uint32_t objectId = 0;  // obstacle row or item id; 0 for slabs and hearts
    uint32_t type = 0;
    uint32_t count = 0;  // items of a reward item
};

// One candidate spot of an area's map file.
struct PosRate {
    CPoint pos;
    int32_t rate = 0;
    bool used = false;
};

struct SceneItem {
    uint32_t id = 0;
    uint32_t count = 0;
};

// What a unit carries into a battle (arena and Dav Ozedi battles).
struct ChibiUnitData {
    uint32_t lefthp = 0;  // per mille of the maximum at the start
    int32_t anger = 0;
    uint32_t side = 0;  // SceneUnitType
    uint32_t fightpoint = 0;
    uint32_t lefthp_pct = 0;  // per mille at the end
    uint32_t baseid = 0;
};

// One tile shown to the player as reachable; lock 1 when the unit could walk
// nowhere from every position covering it.
struct PositionCloseInfo {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t lock = 0;
};

// One striking position of a combined attack: from the own tile toward the
// target tile in a direction.
struct CombPos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t direction = 0;
};

// The side of a unit.
enum SceneUnitType : uint32_t {
    kSceneUnitNpc = 1,     // the enemy side (and the opposing player in the arena)
    kSceneUnitPlayer = 2,  // the player's side
};

// The battle's game type: the stage's `mapdata` `FuBen_type` (a stage without
// a row plays as kGameTypeStage). It decides the battle's limits and special
// rules, and which answer the server gives to its result.
enum GameType : uint32_t {
    kGameTypeNone = 0,      // no battle (the scene type of a record made outside one)
    kGameTypeStage = 1,     // the dungeon stages
    kGameTypeStageAlt = 2,  // also a dungeon stage
    kGameTypeArena = 3,
    kGameTypeSkillBattle = 4,
    kGameTypeDavOzedi = 5,
    kGameTypeSoloChallenge = 6,
    kGameTypeCastleWar = 7,
    kGameTypeGuildDungeon = 8,
    kGameTypeGuildTreasureHunt = 9,
    kGameTypeRewardBattle = 10,
    kGameTypeCrossServer = 11,
};

enum GameLoseType : uint32_t {
    kGameLoseNone = 0,
    kGameLoseLimit = 1,  // the limit was reached
    kGameLoseWiped = 2,  // the side was wiped out
    kGameLoseLeft = 3,   // the player left the battle
};
