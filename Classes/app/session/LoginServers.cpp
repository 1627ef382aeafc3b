/*
 * Turns the zone configuration's server entries into a list sorted by id, leaving out entries
 * whose port does not convert, and hands it to the connection together with the three reconnect
 * values.
 */
#include "LoginServers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CmdHandler.h"
#include "Config.h"

namespace app {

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
    // Entries that share an id keep the order they were read in: ids 3, 1 (first), 1 (second)
    // become 1 (first), 1 (second), 3.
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

}  // namespace app
