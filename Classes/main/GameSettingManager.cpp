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

void GameSettingManager::setMusic(bool on) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(NOT_MUSIC, !on);
    settings->flush();
}

void GameSettingManager::enableSound(bool on) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(NOT_SOUND, !on);
    settings->flush();
}
