#pragma once
// The active buffs of one unit, at most one per buff group. Adding a buff
// changes the unit's temporary stats at once; clearing it undoes exactly that
// change with the values it was applied with.
#include <cstdint>
#include <map>
#include <vector>

#include "SkillElement.h"

class SceneUnit;

struct BufferMember {
    int32_t rounds = 0;    // remaining
    SkillEffectData data;  // param1 buff id, param2 effect type, param3 percent, param4 value,
                           // param5 duration, param6 the sealed scope digits of type 18
};

class CBufferStatusM {
  public:
    explicit CBufferStatusM(SceneUnit* owner) : _owner(owner) {}
    CBufferStatusM(const CBufferStatusM&) = delete;
    CBufferStatusM& operator=(const CBufferStatusM&) = delete;

    bool addBuffer(const SkillEffectData& data);
    // From the `buffdata` row; false when there is none.
    bool addBuffer(uint32_t buffId);
    BufferMember* getBuffMember(uint32_t group);
    // Undoes one member (not removing it); report queues an stRemoveBuff.
    void clearBuffer(const BufferMember& member, bool report);
    void clearBuffer(uint32_t group);
    void clearAll();
    void countReduce(uint32_t buffClass);
    std::vector<uint32_t> getBufferByType(uint32_t buffClass) const;
    // Draws the scope digits of a type-18 seal during a live skill computation;
    // result slot 3 receives the scope shown after the seal.
    bool buffPrepare(SkillEffectData& data, stSkillEffectData& result);

    int load(const void* /*bytes*/, uint32_t /*length*/) { return 0; }
    int save(void* /*bytes*/) const { return 0; }
    void sendAllBufferToMe() {}

    const std::multimap<uint32_t, BufferMember>& members() const { return _members; }

    // The `buffOrDebuff` class of a buff effect type.
    static uint32_t buffClass(uint32_t effectType);

  private:
    void apply(const SkillEffectData& data, int sign);

    std::multimap<uint32_t, BufferMember> _members;  // by `group`, ascending
    SceneUnit* _owner;
};
