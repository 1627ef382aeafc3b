/*
 * Reads and writes the two switches as inverted booleans in UserDefault, and starts or stops the
 * background music when its switch is changed through enableMusic.
 */
#include "GameSettingManager.h"

#include "DeviceServices.h"
#include "TableCatalogue.h"
#include "engine/files/UserDefault.h"
#include "sounddata.pb.h"

const char* const GameSettingManager::NOT_SOUND = "NOT_SOUND";
const char* const GameSettingManager::NOT_MUSIC = "NOT_MUSIC";
const char* const GameSettingManager::kMusicPlay = "Music_Play";

namespace {

void store(const char* key, bool off) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(key, off);
    // Written out at once, so the choice does not wait for some later save.
    settings->flush();
}

}  // namespace

bool GameSettingManager::isMusic() {
    return !engine::UserDefault::getInstance()->getBoolForKey(NOT_MUSIC, false);
}

bool GameSettingManager::isSound() {
    return !engine::UserDefault::getInstance()->getBoolForKey(NOT_SOUND, false);
}

void GameSettingManager::enableSound(bool on) {
    store(NOT_SOUND, !on);
}

void GameSettingManager::setMusic(bool on) {
    // Changes the stored value alone; music already playing is not touched, unlike in enableMusic.
    store(NOT_MUSIC, !on);
}

void GameSettingManager::enableMusic(bool on) {
    // Stored before playback is touched, and stored the same way for on and off.
    store(NOT_MUSIC, !on);
    if (on) {
        mainscreen::deviceServices().playBackgroundMusic(kMusicPlay, true);
        mainscreen::deviceServices().playBackgroundMusic(tbx::sounddata(kMusicRow).filename(), true);
    } else {
        mainscreen::deviceServices().stopBackgroundMusic(true);
    }
}
