#pragma once
// The player's heroes of one battle, by unit id, and the leader among them.
// The manager owns the characters it holds.
#include <cstdint>
#include <map>

class ScenePlayerCharacter;

class ScenePlayerCharacterManager {
  public:
    ScenePlayerCharacterManager() = default;
    ~ScenePlayerCharacterManager();
    ScenePlayerCharacterManager(const ScenePlayerCharacterManager&) = delete;
    ScenePlayerCharacterManager& operator=(const ScenePlayerCharacterManager&) = delete;

    // Takes the character; false (and it stays with the caller) when its unit
    // id is already held.
    bool insertPlayerCharacter(ScenePlayerCharacter* character);
    ScenePlayerCharacter* findPlayerCharacter(uint32_t id) const;
    // The first in unit-id order with that base id.
    ScenePlayerCharacter* findPlayerCharacterByBaseId(uint32_t baseId) const;
    // Gives the character back to the caller; the leader pointer goes with it.
    bool removePlayerCharacter(uint32_t id);
    // Deletes every character.
    void clearData();

    ScenePlayerCharacter* getLeader() const { return _leader; }
    const std::map<uint32_t, ScenePlayerCharacter*>& characters() const { return _characters; }

  private:
    std::map<uint32_t, ScenePlayerCharacter*> _characters;
    ScenePlayerCharacter* _leader = nullptr;
};
