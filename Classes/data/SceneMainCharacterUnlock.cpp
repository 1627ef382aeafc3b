// The feature unlock rules of SceneMainCharacter: the level and stage maps
// built once from the tables, and the checks the screens ask before opening a
// feature.
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "characterdata.pb.h"
#include "mapdata.pb.h"

namespace {

// Inserts (id, value) for every non-zero id of a "," list; an id already
// present keeps its first value.
void addIds(const std::string& list, uint32_t value, std::map<uint32_t, uint32_t>& into) {
    // The text is split at commas and each piece is read as a number; pieces that come out as 0
    // are skipped, so 0 can never be a key in either map.
    const Zov::VarType text(list, ",");
    for (const Zov::VarType& piece : text.list()) {
        const uint32_t id = static_cast<unsigned int>(piece);
        if (id != 0) {
            // If a row of level 5 and a later one of level 9 both list id 7, emplace leaves 7 at
            // 5; operator[] would let the last row win.
            into.emplace(id, value);
        }
    }
}

}  // namespace

void SceneMainCharacter::initCharacterData() {
    if (mUnlockBuilt) {
        return;
    }
    // Set before the walks and not reset here, so the tables must be loaded by the first call:
    // maps built from empty tables would stay empty.
    mUnlockBuilt = true;
    tbx::characterdata().for_each([this](const pb::characterdata_data& row) { return CharacterInfo(row); });
    tbx::mapdata().for_each([this](const pb::mapdata_data& row) { return copyInfo(row); });
}

bool SceneMainCharacter::CharacterInfo(const pb::characterdata_data& row) {
    addIds(row.open_new(), row.level(), mUnlockLevels);
    return true;
}

bool SceneMainCharacter::copyInfo(const pb::mapdata_data& row) {
    addIds(row.mapunlockfunc(), row.id(), mUnlockPasses);
    return true;
}

// Level and stage conditions must both hold; an id found in neither map is open.
bool SceneMainCharacter::funIsUnlock(UnLockFunType id) {
    const uint32_t key = static_cast<uint32_t>(id);
    bool levelLocked = false;
    const auto level = mUnlockLevels.find(key);
    // Without the main data there is no level to compare with, so the level condition counts as
    // met.
    if (level != mUnlockLevels.end() && mMainData) {
        // Reaching the level exactly is enough: with 10 required, a player at 10 gives 10 > 10,
        // false, and the feature is not locked.
        levelLocked = level->second > getUserLevel();
    }
    const auto pass = mUnlockPasses.find(key);
    if (pass == mUnlockPasses.end()) {
        return !levelLocked;
    }
    const STPassInfo* info = GamePassInfo::instance()->getPassInfoById(pass->second);
    // A stage with no pass record keeps the feature locked whatever the player's level.
    if (info == nullptr) {
        return false;
    }
    return !levelLocked && info->star != 0;
}

bool SceneMainCharacter::funUnlockWithNotice(UnLockFunType id) {
    if (funIsUnlock(id)) {
        return true;
    }
    const uint32_t level = getUnlockLevel(id);
    const uint32_t stage = getUnlockPass(id);
    // Both conditions go into the tip, even one the player already meets; a 0 means that there is
    // no such condition.
    if (level != 0 || stage != 0) {
        gameDataListener().showLockedTips(static_cast<int>(level), stage);
    }
    return false;
}

uint32_t SceneMainCharacter::getUnlockLevel(UnLockFunType id) const {
    const auto it = mUnlockLevels.find(static_cast<uint32_t>(id));
    return it == mUnlockLevels.end() ? 0 : it->second;
}

uint32_t SceneMainCharacter::getUnlockPass(UnLockFunType id) const {
    const auto it = mUnlockPasses.find(static_cast<uint32_t>(id));
    return it == mUnlockPasses.end() ? 0 : it->second;
}
