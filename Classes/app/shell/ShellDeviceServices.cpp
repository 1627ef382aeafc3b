/*
 * Answers the main screen's questions about the device, the sound, the resource checksums and the
 * player's stores by asking the object that owns each answer. ShellDeviceServices also passes on a
 * few commands, such as playing music or starting and stopping the checksum thread.
 * ShellPlayerQueries turns store entries into plain ids, numbers and small copies, so the main
 * screen never holds a pointer into a store. A card or team that is not found gives a fixed value,
 * which differs between the methods.
 */
#include "CardTeamManager.h"
#include "GamePassInfo.h"
#include "HttpDownloadService.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MovraThirdPlatform.h"
#include "Package.h"
#include "PublisherSettings.h"
#include "ShellMainServices.h"
#include "SoundSystem.h"
#include "TableLists.h"
#include "TaskManager.h"
#include "core.h"
#include "gameconfig.h"
#include "userLogoManager.h"

// the player's stores.

namespace app {

// The shell's answers to the main screen about the device, the sound system, the resource-version watch and

std::string ShellDeviceServices::deviceType() {
    return core::getDeviceType();
}

std::string ShellDeviceServices::osInfo() {
    return core::getOSInfo();
}

std::string ShellDeviceServices::clientVersion() {
    return core::getClientVersion();
}

// The configuration holds the id as text: "205" gives 205, "205abc" gives 205 as well, and text
// that does not begin with a number gives 0.
int ShellDeviceServices::channelID() {
    // Read as atoi reads it, held within int: the text comes from the config.
    return tbx::itemInt(gameconfig::instance()->getChannelID());
}

std::string ShellDeviceServices::networkIp() {
    return MovraThirdPlatform::getNetworkIp();
}

double ShellDeviceServices::currentUseMemory() {
    // A double holds whole numbers exactly up to 2 to the power of 53, far above a real memory
    // figure, so the cast loses nothing.
    return static_cast<double>(core::GetCurrentUseMemory());
}

double ShellDeviceServices::availableMemory() {
    return core::GetAvailableMemory();
}

void ShellDeviceServices::playEffect(int soundId) {
    getSoundSystem()->playEffect(soundId, 1);
}

void ShellDeviceServices::playBackgroundMusic(const std::string& file, bool loop) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->playBackgroundMusic(file, loop);
    }
}

void ShellDeviceServices::clearSoundGroup(const std::string& group) {
    // With no sound system there is no loaded group to clear, so the call can be skipped.
    if (SoundSystem* sound = getSoundSystem()) {
        sound->clearDataByGroup(group);
    }
}

void ShellDeviceServices::stopBackgroundMusic(bool post) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->stopBackgroundMusic(post);
    }
}

int ShellDeviceServices::crcDownloadState() {
    // The service's own state number is passed on unchanged, so a change to its numbering reaches
    // the main screen too.
    return Zov::HttpDownloadService::instance()->getCrcDownLoadState();
}

void ShellDeviceServices::stopDownloadCrcThread() {
    Zov::HttpDownloadService::instance()->stopDownloadCrcThread();
}

void ShellDeviceServices::startDownloadCrcThread() {
    Zov::HttpDownloadService::instance()->startDownLoadThread();
}

std::string ShellDeviceServices::zovCrc() {
    return gameconfig::instance()->getZovCrc();
}

std::string ShellDeviceServices::downLoadCrc() {
    return gameconfig::instance()->getDownLoadCrc();
}

std::string ShellDeviceServices::kickUserCrc() {
    // This checksum is held by the login manager, whereas zovCrc and downLoadCrc come from the
    // configuration. It is the only one of the three that can be set through this class.
    return userLogoManager::instance()->getkickuserCrc();
}

void ShellDeviceServices::setKickUserCrc(const std::string& crc) {
    userLogoManager::instance()->setkickuserCrc(crc);
}

int ShellPlayerQueries::checkItemNum(int itemId) {
    // The id goes in as uint32_t and the count comes back as int, so counts are meant to stay
    // within 2147483647.
    return static_cast<int>(Package::instance()->checkItemNum(static_cast<uint32_t>(itemId)));
}

bool ShellPlayerQueries::hasFinishedTargetTask() {
    return TaskManager::instance()->hasFinishedTargetTask();
}

bool ShellPlayerQueries::haveEnoughHeroSoul() {
    return MonsterCardManager::instance()->haveEnoughHeroSoul();
}

uint64_t ShellPlayerQueries::cardIdByBaseId(int baseId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardByBaseId(baseId);
    // Turns a kind of card into the id of the player's own card of that kind; 0 says there is
    // none. cardBaseId goes the other way.
    return card != nullptr ? card->getThisId() : 0;
}

int ShellPlayerQueries::cardLevel(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    return card != nullptr ? static_cast<int>(card->getLevel()) : 0;
}

int ShellPlayerQueries::cardBaseId(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    // A missing card gives -1 here but 0 in cardLevel and cardIdByBaseId, so a caller cannot use
    // the same test for all three.
    return card != nullptr ? static_cast<int>(card->getBaseId()) : -1;
}

int ShellPlayerQueries::xzbStatus(uint64_t cardId, int position) {
    Package* bag = Package::instance();
    // The bag first gives the card's data at this one position, then the static getXZBStatus turns
    // that data into the status number.
    return Package::getXZBStatus(bag->getXZBOnePosData(cardId, static_cast<uint32_t>(position)));
}

std::vector<uint64_t> ShellPlayerQueries::teamCardIds(int team) {
    std::vector<uint64_t> ids;
    if (const card::SingleTeamInfo* info = CardTeamManager::instance()->getCardTeamInfo(team)) {
        // The ids are copied in team order, so later changes to the team do not touch the caller's
        // list. An unknown team and an empty one both give an empty list.
        ids.assign(info->card_id().begin(), info->card_id().end());
    }
    return ids;
}

int ShellPlayerQueries::getNextChapter(int chapter) {
    return GamePassInfo::instance()->getNextChapter(chapter);
}

int ShellPlayerQueries::getLastOpenChapter(int kind) {
    return GamePassInfo::instance()->getLastOpenChapter(kind);
}

mainscreen::ChapterRewards ShellPlayerQueries::getRewardMapWithId(int chapter) {
    const STMapStarReward reward =
        GamePassInfo::instance()->getRewardMapWithId(static_cast<uint32_t>(chapter));
    // Only the two taken marks are carried over into the main screen's own type, which therefore
    // need not know STMapStarReward.
    mainscreen::ChapterRewards rewards;
    rewards.taken1 = reward.taken1;
    rewards.taken2 = reward.taken2;
    return rewards;
}

int ShellPlayerQueries::getChapterStarNum(int chapter, bool elite) {
    return static_cast<int>(GamePassInfo::instance()->getChapterStarNum(chapter, elite));
}

}  // namespace app
