#pragma once
// The skills of one side of a battle (side 2 the player's, side 1 the
// enemies'), built from the skill tables and kept in key order, with the
// lookups the HUD, the AI and the release use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SkillElement.h"
#include "SkillRecords.h"

class GameSceneData;
class SceneUnit;

class CSkillManager {
  public:
    // One tile an effect reaches: the unit on it (none for an empty tile or a
    // dead unit) and whether one of the effect's data would change that unit.
    struct _stPosEntry {
        CPoint pos;
        SceneUnit* unit = nullptr;  // not owned
        bool affected = false;
    };
    // The entries of each effect of a skill, by effect id; effects of one skill
    // with the same id share one list.
    using _stPosEntryMap = std::map<uint32_t, std::vector<_stPosEntry>>;

    // The direction code of a step between adjacent tiles, clockwise from up
    // (0 (0, -1) ... 7 (-1, -1)); kNoDirect for any other step.
    static constexpr uint32_t kNoDirect = 0xFFFFFFFFu;
    static uint32_t directCode(int32_t dx, int32_t dy);
    // The step of a direction code; (0, 0) for kNoDirect or a code above 7.
    static CPoint directStep(uint32_t code);

    explicit CSkillManager(GameSceneData& scene) : _scene(scene) {}
    CSkillManager(const CSkillManager&) = delete;
    CSkillManager& operator=(const CSkillManager&) = delete;

    void setSide(uint32_t side) { _side = side; }
    uint32_t getSide() const { return _side; }
    GameSceneData& getGameScene() const { return _scene; }

    // Builds one element from `skillbody` and `skilleffect` and stores it. A
    // skill id of 0 or without a row inserts nothing.
    void insertSkillElment(uint32_t skillId, uint32_t unitId, uint32_t kind, uint32_t side);
    // Stores the element under its key, releasing one with the same key first.
    void insertSkillElement(std::unique_ptr<SkillElement> element);

    SkillElement* findSkillElement(const SkillKey& key) const;
    // The first element in key order of kind 0 owned by the unit.
    SkillElement* findActiveSkillElement(uint32_t unitId) const;
    SkillElement* findSkillElementByIndex(uint32_t index, bool includeBoss) const;
    uint32_t getInitiativeSkillNum(bool includeBoss) const;
    bool removeSkillElment(const SkillKey& key);
    bool removeSkillElment(uint32_t unitId, uint32_t skillId) {
        return removeSkillElment(SkillKey{skillId, unitId});
    }
    void roundEnd() {}

    const std::map<SkillKey, std::unique_ptr<SkillElement>>& elements() const { return _elements; }
    // Buff data of the last live release, by unit id and buff effect type.
    std::map<uint32_t, std::map<uint32_t, SkillEffectData>>& pendingBuffs() { return _pendingBuffs; }

    // --- target areas (no random draws) ---
    // Fills the map for every effect of the unit's skill; true when some unit
    // entry of some effect is affected. False without the element.
    bool getEffectEntryMap(uint32_t skillId, uint32_t unitId, _stPosEntryMap& entries, const CPoint& point);
    // Appends the entries one effect reaches from its origin (the caster's
    // position, the map origin or point), then orders, cuts and marks the
    // list; true when some unit entry of the list is affected.
    bool getEffectEntrys(const SkillEffect& effect, uint32_t casterId, std::vector<_stPosEntry>& entries,
                         const CPoint& point);
    // Orders the list by the effect's target type, cuts it to its target
    // number and marks it.
    void getEffectEntrys2(const SkillEffect& effect, uint32_t casterId, std::vector<_stPosEntry>& entries);
    // Marks each unit entry that one of the effect's data would change.
    void getEffectEntrys3(const SkillEffect& effect, uint32_t casterId, std::vector<_stPosEntry>& entries);
    // Target types 101 and 102: true when a goes before b (units before
    // empty tiles; by HP share, high first for 101, low first for 102).
    static bool sorEffectEntrys(const _stPosEntry& a, const _stPosEntry& b, uint32_t targetType);
    // The direction code from the caster's tile nearest the target to the
    // target's tile nearest the caster; kNoDirect when they are not neighbours.
    static uint32_t calcDirect(const SceneUnit* caster, const SceneUnit* target);

    // The skill damage in thousandths: the defence formula with the defence
    // factor (`battleconfigdata` row 12, read at every call), scaled by
    // percent (per mille), plus extra. No miss, critical or minimum.
    static uint64_t calcSkillHurtValue(uint64_t attack, uint64_t defence, int32_t percent, int64_t extra);

    // --- releases ---
    // Unit id -> HP (thousandths) as the effects of one release predict it.
    using HpSnapshot = std::map<uint32_t, uint64_t>;

    // Releases the unit's skill at point. Without a record it is live: the
    // caster's energy is checked and spent, the energy and skill records are
    // queued, the skill is applied and logged for the round. With a record it
    // only computes into it (a preview: no draws, no summons). newChain lets
    // every unit's innate passives fire again. True when some target entry of
    // some effect is affected; false (nothing changed) without element or
    // caster, or when a live release lacks energy.
    bool releaseSkill(uint32_t skillId, uint32_t unitId, stClientSkillEffect* record, const CPoint& point,
                      bool newChain);
    // A live release starting a new chain.
    bool releaseSkill(uint32_t skillId, uint32_t unitId, const CPoint& point) {
        return releaseSkill(skillId, unitId, nullptr, point, true);
    }
    // Appends what one effect does to each entry; false without caster.
    bool effectSkill(const SkillEffect& effect, std::vector<_stPosEntry> entries, SceneUnit* caster,
                     stClientSkillEffect& record, HpSnapshot& snapshot, bool live);
    // Applies a computed release to the battle; false when a caster is gone
    // (the effects before it stay applied).
    bool processSkillEffect(const stClientSkillEffect& record);

    // Keeps up to n elements of the list, drawn one by one with the battle's
    // random list; the list ends in draw order.
    void randomSelect(std::vector<uint32_t>& list, uint32_t n) const;

    // The offsets of a `targetPosition` text: "|"-separated pieces (an empty
    // piece between separators counts, a trailing one does not), each read as
    // "x,y"; a piece that does not match reads (0,0), one number (x,0).
    static PosList parseOffsets(const std::string& text);
    // The entries of a `skilleffect` `effect` column (a JSON array); text that
    // is not an array gives none.
    static std::vector<SkillEffectData> parseEffectData(const std::string& json);

  private:
    std::vector<const SkillElement*> initiativeList(bool includeBoss) const;

    std::map<uint32_t, std::map<uint32_t, SkillEffectData>> _pendingBuffs;  // by unit id, buff effect type
    uint32_t _releaseDepth = 0;  // releases running: passives cast while a release is applied
    std::map<SkillKey, std::unique_ptr<SkillElement>> _elements;
    GameSceneData& _scene;
    uint32_t _side = 0;
};
