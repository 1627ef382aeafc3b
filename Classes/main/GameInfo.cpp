#include "GameInfo.h"

#include <sys/time.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "CmdHandler.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "ZovUtil.h"
#include "massive.pb.h"

namespace mainscreen {
namespace {
MainServices g_defaults;
MainServices* g_services = nullptr;
}  // namespace

WallClock MainServices::now() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    WallClock clock;
    clock.seconds = tv.tv_sec;
    clock.microseconds = tv.tv_usec;
    return clock;
}

uint64_t MainServices::clickClock() {
    return xMstimeGetTime();
}

MainServices& mainServices() {
    return g_services != nullptr ? *g_services : g_defaults;
}
void setMainServices(MainServices* services) {
    g_services = services;
}

}  // namespace mainscreen

uint64_t Zov::timeGetTime() {
    const mainscreen::WallClock clock = mainscreen::mainServices().now();
    return static_cast<uint64_t>(clock.seconds) * 1000u + static_cast<uint64_t>(clock.microseconds) / 1000u;
}

std::string GameInfo::getTime() {
    const time_t seconds = static_cast<time_t>(mainscreen::mainServices().now().seconds);
    struct tm local;
    localtime_r(&seconds, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S ", &local);
    return std::string(text, length);
}

std::string GameInfo::getDeviceInfo() {
    return mainscreen::mainServices().deviceType();
}
std::string GameInfo::getOSInfo() {
    return mainscreen::mainServices().osInfo();
}
std::string GameInfo::getGameVersion() {
    return mainscreen::mainServices().clientVersion();
}

std::string GameInfo::getName() {
    const Cmd::CharacterMainData* data = getMainData();
    return data != nullptr ? data->nameText() : std::string();
}

int GameInfo::getLevel() {
    const Cmd::CharacterMainData* data = getMainData();
    return data != nullptr ? static_cast<int>(data->level) : 0;
}

int GameInfo::getVipLevel() {
    const SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? static_cast<int>(player->getUserVipLevel()) : 0;
}

int GameInfo::getMoney() {
    const SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? static_cast<int>(player->getUserGold()) : 0;
}

int GameInfo::getChannel() {
    return mainscreen::mainServices().channelID();
}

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
    return mainscreen::mainServices().networkIp();
}

void GameInfo::sendClientEvnetLog(int /*kind*/, const std::string& text) {
    massive::ClientEventLog log;
    log.set_data(text);
    CmdHandler::instance()->send_protomsg(log);
}
