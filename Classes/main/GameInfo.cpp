/*
 * Keeps one process-wide slot for each service interface the main screens call out to, and answers
 * the scripts' and the event log's questions through them. Time, device and version facts come
 * from the installed device services, while the player's facts come from the stored record or the
 * main character, each tested for null first. A service replaced through its setter is what the
 * next call here uses, since no reference is held between calls.
 */
#include "GameInfo.h"

#include <sys/time.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "BattleCalls.h"
#include "CardScreens.h"
#include "CmdHandler.h"
#include "DeviceServices.h"
#include "FeatureScreens.h"
#include "ItemScreens.h"
#include "MainServiceSlot.h"
#include "MainServices.h"
#include "PlayerQueries.h"
#include "PublisherServices.h"
#include "SceneMainCharacter.h"
#include "ZovUtil.h"
#include "massive.pb.h"

namespace mainscreen {
namespace {
// A function-local static in a template gives one slot per interface, built on first use, so a
// getter or setter called during static initialisation still finds it ready. Getter and setter
// must name the same interface to meet in the same slot.
template <class Interface>
ServiceSlot<Interface>& slot() {
    static ServiceSlot<Interface> installed;
    return installed;
}
}  // namespace

WallClock DeviceServices::now() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    WallClock clock;
    clock.seconds = tv.tv_sec;
    clock.microseconds = tv.tv_usec;
    return clock;
}

// Not the same clock as now(): its readings are only fit to be compared with each other, as the
// bottom bar does to space out presses.
uint64_t DeviceServices::clickClock() {
    return xMstimeGetTime();
}

MainServices& mainServices() {
    return slot<MainServices>().get();
}
void setMainServices(MainServices* services) {
    slot<MainServices>().set(services);
}
DeviceServices& deviceServices() {
    return slot<DeviceServices>().get();
}
void setDeviceServices(DeviceServices* services) {
    slot<DeviceServices>().set(services);
}
BattleCalls& battleCalls() {
    return slot<BattleCalls>().get();
}
void setBattleCalls(BattleCalls* calls) {
    slot<BattleCalls>().set(calls);
}
PlayerQueries& playerQueries() {
    return slot<PlayerQueries>().get();
}
void setPlayerQueries(PlayerQueries* queries) {
    slot<PlayerQueries>().set(queries);
}
CardScreens& cardScreens() {
    return slot<CardScreens>().get();
}
void setCardScreens(CardScreens* screens) {
    slot<CardScreens>().set(screens);
}
ItemScreens& itemScreens() {
    return slot<ItemScreens>().get();
}
void setItemScreens(ItemScreens* screens) {
    slot<ItemScreens>().set(screens);
}
FeatureScreens& featureScreens() {
    return slot<FeatureScreens>().get();
}
void setFeatureScreens(FeatureScreens* screens) {
    slot<FeatureScreens>().set(screens);
}
PublisherServices& publisherServices() {
    return slot<PublisherServices>().get();
}
void setPublisherServices(PublisherServices* services) {
    slot<PublisherServices>().set(services);
}

}  // namespace mainscreen

// The seconds are widened before the multiplication, so the product is 64-bit. 12 s and 345678 us
// give 12000 + 345 = 12345; the rest of the microseconds is cut off, not rounded.
uint64_t Zov::timeGetTime() {
    const mainscreen::WallClock clock = mainscreen::deviceServices().now();
    return static_cast<uint64_t>(clock.seconds) * 1000u + static_cast<uint64_t>(clock.microseconds) / 1000u;
}

// localtime_r fills the local struct, so no buffer is shared between calls. strftime returns the
// length without the terminator, 20 characters for a four-digit year.
std::string GameInfo::getTime() {
    const time_t seconds = static_cast<time_t>(mainscreen::deviceServices().now().seconds);
    struct tm local;
    localtime_r(&seconds, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S ", &local);
    return std::string(text, length);
}

std::string GameInfo::getDeviceInfo() {
    return mainscreen::deviceServices().deviceType();
}
std::string GameInfo::getOSInfo() {
    return mainscreen::deviceServices().osInfo();
}
std::string GameInfo::getGameVersion() {
    return mainscreen::deviceServices().clientVersion();
}

std::string GameInfo::getName() {
    const Cmd::CharacterMainData* data = getMainData();
    return data != nullptr ? data->nameText() : std::string();
}

int GameInfo::getLevel() {
    const Cmd::CharacterMainData* data = getMainData();
    return data != nullptr ? static_cast<int>(data->level) : 0;
}

// VIP level and gold are asked of the main character object, not of the record, so the null test
// here is on the character.
int GameInfo::getVipLevel() {
    const SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? static_cast<int>(player->getUserVipLevel()) : 0;
}

int GameInfo::getMoney() {
    const SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? static_cast<int>(player->getUserGold()) : 0;
}

int GameInfo::getChannel() {
    return mainscreen::deviceServices().channelID();
}

// The largest 64-bit value has 20 digits, so 32 bytes hold it with the terminator. The cast makes
// the argument match PRIu64 whatever type the record uses.
std::string GameInfo::getRoleID() {
    const Cmd::CharacterMainData* data = getMainData();
    if (data == nullptr) {
        return std::string();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64, static_cast<uint64_t>(data->charid));
    return text;
}

std::string GameInfo::getNetworkIP() {
    return mainscreen::deviceServices().networkIp();
}

void GameInfo::sendClientEvnetLog(int /*kind*/, const std::string& text) {
    massive::ClientEventLog log;
    log.set_data(text);
    CmdHandler::instance()->send_protomsg(log);
}
