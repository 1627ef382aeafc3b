/*
 * Joins the session to the shell through function hooks, so that the session need not know the
 * shell's classes. A static object fills the hooks while the program loads; at start-up
 * `installSessionServices` prepares the cached login data, passes the zone's servers and reconnect
 * values to the connection and installs the UI services. The player's main record is also kept
 * here, written by a hook and read through `storedMainRecord`.
 */
#include "SessionServices.h"

#include <algorithm>
#include <cstdlib>

#include "CmdHandler.h"
#include "Config.h"
#include "EnterGameLayer.h"
#include "LoginHooks.h"
#include "QuitGameLayer.h"
#include "SessionHooks.h"
#include "ShellUiServices.h"
#include "core.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

namespace {
// A local static is built on first use, so the record exists whichever static initialiser or hook
// asks first.
std::vector<uint8_t>& mainRecord() {
    static std::vector<uint8_t> record;
    return record;
}
constexpr size_t kMainRecordSize = 105;

// Offers the shell's pieces to the session when the library loads.
struct Registrar {
    Registrar() {
        net::SessionHooks& s = net::sessionHooks();
        s.getIsGameRun = [] { return gameconfig::instance()->getIsGameRun(); };
        s.setIsGameRun = [](bool v) { gameconfig::instance()->setIsGameRun(v); };
        s.getIsMaintenance = [] { return gameconfig::instance()->getIsMaintenance(); };
        s.getForceUpdate = [] { return gameconfig::instance()->getForceUpdate(); };

        net::LoginHooks& h = net::loginHooks();
        // Job thread: copies kept by their owners for it.
        h.loginData = [] { return userLogoManager::instance()->publishedLoginData(); };
        h.getInNet = [] { return gameconfig::instance()->getInNet() != 0; };
        h.getuuid = [] { return gameconfig::instance()->getuuid(); };
        h.getzone = [] { return gameconfig::instance()->cachedZone(); };
        h.isWifiConnect = [] { return core::is_wifiConnect(); };
        h.telecomOperator = [] { return core::GetTelComOper(); };
        h.showClientVersion = [] { return core::getShowClientVersion(); };

        h.setIsMaintenance = [](int v) { gameconfig::instance()->setIsMaintenance(v); };
        h.setForceUpdate = [](unsigned v) { gameconfig::instance()->setForceUpdate(v); };
        h.getIsTestVersion = [] { return gameconfig::instance()->getIsTestVersion(); };
        h.setIsTestVersion = [](int v) { gameconfig::instance()->setIsTestVersion(v); };

        // For types 7 and 8 this call comes back into the connection through
        // `CmdHandler::exitConnect`, so session code that uses the hook must be ready for the
        // connection to end inside it.
        h.showQuitGameLayer = [](int type) { QuitGameLayer::showQuitGameLayer(type); };
        h.isLoginScreenOpen = [] { return EnterGameLayer::isOpen(); };
        h.reloadLogin = [] { EnterGameLayer::reloadLogin(); };
        h.waitTurnToLogoScene = [] { EnterGameLayer::waitTurnToLogoScene(); };

        // An empty record means no character yet, so `clearStoredMainRecord` also turns this
        // answer back to false.
        h.hasMainCharacter = [] { return !mainRecord().empty(); };
        // Copies exactly 105 bytes without a length check; the caller must have made sure that the
        // record is that long.
        h.setMainData = [](const uint8_t* record) { mainRecord().assign(record, record + kMainRecordSize); };
        h.resetFailNum = [] { userLogoManager::instance()->resetFailNum(); };
    }
} g_registrar;
}  // namespace

const std::vector<uint8_t>& storedMainRecord() {
    return mainRecord();
}

void clearStoredMainRecord() {
    mainRecord().clear();
}

// Can be called again after the configuration changes, since it builds the server list anew each
// time. An entry whose port does not convert is left out and the others still go through.
void applyZoneConfig() {
    const config::zov_t* zov = config::zov();
    std::vector<net::LoginServer> servers;
    for (const auto& entry : zov->servers) {
        net::LoginServer server;
        uint16_t port = 0;
        if (!config::to_port(entry.second.port, port)) {
            continue;  // traced by the configuration's own check
        }
        server.id = static_cast<int>(entry.second.id);
        server.ip = entry.second.ip.str();
        server.port = port;
        servers.push_back(server);
    }
    // Orders the servers by ascending id, so ids 3, 1, 2 become 1, 2, 3; entries with equal ids
    // keep the order in which the loop met them.
    std::stable_sort(servers.begin(), servers.end(),
                     [](const net::LoginServer& a, const net::LoginServer& b) { return a.id < b.id; });
    CmdHandler* connection = CmdHandler::instance();
    connection->setLoginServers(std::move(servers));
    FlCmdHandler::Reconn reconn;
    config::to_count(zov->reconn.disconn_interval, reconn.disconn_interval);
    config::to_count(zov->reconn.interval, reconn.interval);
    config::to_count(zov->reconn.maxcount, reconn.maxcount);
    connection->setReconn(reconn);
}

// The zone and login data are prepared first because the login hooks read those copies from the
// job thread.
void installSessionServices() {
    gameconfig::instance()->getzone();  // cached on the main thread for the job thread
    userLogoManager::instance()->publish();
    applyZoneConfig();
    installUiServices();
}

}  // namespace app
