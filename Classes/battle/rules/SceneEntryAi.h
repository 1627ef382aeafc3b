#pragma once
// The movement and AI interface of a battle unit: where it may walk, what it
// strikes, and how it values a candidate position.
#include <cstdint>
#include <vector>

#include "SceneUnitData.h"

// One candidate position of the AI.
struct SceneEntryAiPosInfo {
    uint32_t unitId = 0;
    PosList tiles;
    uint64_t killValue = 0;
    uint64_t damageDealt = 0;
    uint64_t damageTaken = 0;
    int32_t distanceSum = 0;
    uint8_t stay = 0;
    uint8_t canAttack = 0;
};

class SceneEntryAi : public SceneUnitData {
  public:
    // True when candidate a is preferred to b under the AI kind: 1 the
    // fighting order, 2 the ratio order, 3 stay; any other kind prefers the
    // current position.
    static bool sortPosInfo(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b, uint32_t aiKind);
    static bool sortPosInfo1(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b);
    static bool sortPosInfo2(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b);
    static bool sortPosInfo3(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b);
    static bool sortPosInfo4(const SceneEntryAiPosInfo& a, const SceneEntryAiPosInfo& b);

    virtual bool moveEntry(const PosList& tiles, bool display, bool collect) = 0;
    virtual bool selectWalkPos(SceneEntryAiPosInfo& result) = 0;
    virtual bool getAttackPosList(PosList& list) = 0;
    virtual bool getWalkablePosList(std::vector<PosList>& list) = 0;
    virtual bool getAiPosValue(SceneEntryAiPosInfo* info) = 0;
};
