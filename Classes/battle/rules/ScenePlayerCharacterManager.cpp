/*
 * Owns the player's heroes by unit id and tracks which one leads. A successful insert hands the
 * hero over to the manager, a removal gives it back undeleted, and clearing deletes those still
 * held.
 */
#include "ScenePlayerCharacterManager.h"

#include "ScenePlayerCharacter.h"

ScenePlayerCharacterManager::~ScenePlayerCharacterManager() {
    clearData();
}

bool ScenePlayerCharacterManager::insertPlayerCharacter(ScenePlayerCharacter* character) {
    // emplace does not overwrite, so a duplicate id is refused and that hero stays with the
    // caller.
    if (character == nullptr || !_characters.emplace(character->getId(), character).second) {
        return false;
    }
    if (character->getIsLeader()) {
        _leader = character;
    }
    return true;
}

ScenePlayerCharacter* ScenePlayerCharacterManager::findPlayerCharacter(uint32_t id) const {
    const auto it = _characters.find(id);
    return it == _characters.end() ? nullptr : it->second;
}

// The map runs in ascending unit id, so the lowest id wins when several share a base id.
ScenePlayerCharacter* ScenePlayerCharacterManager::findPlayerCharacterByBaseId(uint32_t baseId) const {
    for (const auto& [id, character] : _characters) {
        if (character->getBaseId() == baseId) {
            return character;
        }
    }
    return nullptr;
}

bool ScenePlayerCharacterManager::removePlayerCharacter(uint32_t id) {
    const auto it = _characters.find(id);
    if (it == _characters.end()) {
        return false;
    }
    if (_leader == it->second) {
        _leader = nullptr;
    }
    _characters.erase(it);
    return true;
}

void ScenePlayerCharacterManager::clearData() {
    std::map<uint32_t, ScenePlayerCharacter*> characters;
    // Emptied before the deletes, so a lookup made during them finds no hero.
    characters.swap(_characters);
    _leader = nullptr;
    for (auto& [id, character] : characters) {
        delete character;
    }
}
