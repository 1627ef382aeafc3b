// The loopback servers serve each connection on its own: a client that
// connects and says nothing does not hold up the log-ins after it, and
// stopping joins every connection's thread.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "LinkPeer.h"
#include "LoopServers.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<linkpeer::Connection> connectTo(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return nullptr;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto link = std::make_unique<linkpeer::Connection>(fd);
    link->in().useInitialKey();
    link->out().useInitialKey();
    return link;
}

// The login server's answer to a version command and a sign-in: the gateway reply 1128 (104, 4).
bool signsIn(linkpeer::Connection& link, int timeoutMs) {
    if (!link.sendCommands({loopservers::commandBody(1, 14)}) ||
        !link.sendCommands({loopservers::commandBody(2, 70)})) {
        return false;
    }
    for (const linkpeer::Packet& p : link.readPackets(1, timeoutMs)) {
        if (p.body.size() >= 2 && p.body[0] == 104 && p.body[1] == 4) {
            return true;
        }
    }
    return false;
}

TEST(LoopServers, ConnectionsAtOnceAreServedAtOnce) {
    loopservers::Config config;
    loopservers::LoginServer login(config, 4242);
    ASSERT_TRUE(login.ok());
    login.start();
    // Three clients that connect and say nothing: each is waited on by a serve
    // of its own (up to 5 s for its first command).
    std::vector<std::unique_ptr<linkpeer::Connection>> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(connectTo(login.port()));
        ASSERT_NE(nullptr, silent.back());
    }
    // Log-ins meanwhile, several at once: none waits for the silent ones.
    std::vector<std::unique_ptr<linkpeer::Connection>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(connectTo(login.port()));
        ASSERT_NE(nullptr, clients.back());
    }
    const auto start = Clock::now();
    for (auto& client : clients) {
        EXPECT_TRUE(signsIn(*client, 2000));
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(7, login.connections());
    for (auto& client : clients) {
        client->close();
    }
    // Stop joins every connection's thread, the silent ones' included.
    login.stop();
    EXPECT_EQ(7, login.served());
}

}  // namespace
