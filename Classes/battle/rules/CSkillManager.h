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

class GameSceneData;

class CSkillManager {
  public:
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
    std::map<SkillKey, std::unique_ptr<SkillElement>> _elements;
    GameSceneData& _scene;
    uint32_t _side = 0;
};
