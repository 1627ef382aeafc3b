#include "GameSettingManager.h"

#include "engine/files/UserDefault.h"

const char* const GameSettingManager::NOT_SOUND = "NOT_SOUND";
const char* const GameSettingManager::NOT_MUSIC = "NOT_MUSIC";

bool GameSettingManager::isMusic() {
    return !engine::UserDefault::getInstance()->getBoolForKey(NOT_MUSIC, false);
}

bool GameSettingManager::isSound() {
    return !engine::UserDefault::getInstance()->getBoolForKey(NOT_SOUND, false);
}
