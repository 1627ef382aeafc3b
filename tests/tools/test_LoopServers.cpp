// The loopback servers serve each connection on its own: a client that
// connects and says nothing does not hold up the log-ins after it, and
// stopping joins every connection's thread. The gateway credits a top-up
// with the main record of its VIP level.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LinkPeer.h"
#include "LoopServers.h"
#include "massive.pb.h"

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

// The login server's answer to one sign-in on a fresh connection: 104/4 (the
// gateway's address) as -1, a refusal 104/3 as its code, -2 for none.
int signInAnswer(uint16_t port) {
    std::unique_ptr<linkpeer::Connection> link = connectTo(port);
    if (link == nullptr || !link->sendCommands({loopservers::commandBody(1, 14)}) ||
        !link->sendCommands({loopservers::commandBody(2, 70)})) {
        return -2;
    }
    for (const linkpeer::Packet& p : link->readPackets(1, 2000)) {
        if (p.body.size() >= 2 && p.body[0] == 104 && p.body[1] == 4) {
            return -1;
        }
        if (p.body.size() >= 11 && p.body[0] == 104 && p.body[1] == 3) {
            return p.body[10];
        }
    }
    return -2;
}

// A refusal set for one sign-in refuses that one alone, once; without a
// number every sign-in is refused, as before.
TEST(LoopServers, ARefusalForTheNthSignInRefusesThatOneAlone) {
    struct Case {
        const char* at;
        std::vector<int> answers;  // for four sign-ins in turn
    };
    for (const Case& c : {Case{"2", {-1, 6, -1, -1}}, Case{"1", {6, -1, -1, -1}}, Case{"0", {6, 6, 6, 6}}}) {
        loopservers::Config config;
        std::string error;
        ASSERT_TRUE(loopservers::applySetting(config, "fl_refusal", "6", error)) << error;
        ASSERT_TRUE(loopservers::applySetting(config, "fl_refusal_at", c.at, error)) << error;
        loopservers::LoginServer login(config, 4242);
        ASSERT_TRUE(login.ok());
        login.start();
        std::vector<int> answers;
        for (int i = 0; i < 4; ++i) {
            answers.push_back(signInAnswer(login.port()));
        }
        EXPECT_EQ(c.answers, answers) << "fl_refusal_at=" << c.at;
        login.stop();
    }
    loopservers::Config config;
    std::string error;
    EXPECT_FALSE(loopservers::applySetting(config, "fl_refusal_at", "-1", error));
    EXPECT_FALSE(loopservers::applySetting(config, "fl_refusal_at", "two", error));
}

// The main record carries the one-key fill's gear level cap at its offset 97
// (body offset 107), 0 unless set.
TEST(LoopServers, TheMainRecordCarriesTheFillLevelCap) {
    const auto capOf = [](const loopservers::Bytes& b) {
        return b.size() < 111 ? 0xFFFFFFFFu
                              : static_cast<uint32_t>(b[107] | b[108] << 8 | b[109] << 16 |
                                                      static_cast<uint32_t>(b[110]) << 24);
    };
    loopservers::Config config;
    EXPECT_EQ(0u, capOf(loopservers::mainRecordCommand(config)));
    std::string error;
    ASSERT_TRUE(loopservers::applySetting(config, "bu_quan_equip_lv", "3", error)) << error;
    const loopservers::Bytes record = loopservers::mainRecordCommand(config);
    EXPECT_EQ(3u, capOf(record));
    EXPECT_EQ(3u, record[103]) << "the VIP level before it unchanged";
    EXPECT_EQ(16u, record[111]) << "the membership state after it unchanged";
    EXPECT_FALSE(loopservers::applySetting(config, "bu_quan_equip_lv", "1001", error));
}

// The VIP level (at 103) of the next main record 2142 the link receives
// within the time, or -1 when none came.
int nextRecordVip(linkpeer::Connection& link, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
        for (const linkpeer::Packet& p : link.readPackets(1, 50)) {
            if (loopservers::commandId(p.body) == 2142 && p.body.size() >= 107) {
                return p.body[103];
            }
        }
    }
    return -1;
}

// A log-in to the gateway (the version and the log-in under the initial key,
// then the session key both ways); the VIP level of its main record.
int logInVip(linkpeer::Connection& link, const loopservers::Config& config) {
    if (!link.sendCommands({loopservers::commandBody(1, 14)}) ||
        !link.sendCommands({loopservers::commandBody(2, 70)})) {
        return -1;
    }
    link.in().useSessionKey(config.sessionKey);
    link.out().useSessionKey(config.sessionKey);
    return nextRecordVip(link, 5000);
}

// With top_up_vip, the gold request a paid purchase sends is answered with
// the main record of that VIP level, and the next log-in's record keeps it;
// without it the request gets no record.
TEST(LoopServers, ATopUpIsCreditedWithTheMainRecordOfItsVipLevel) {
    for (const char* vip : {"0", "4"}) {
        SCOPED_TRACE(vip);
        loopservers::Config config;
        config.heartbeatMs = 0;
        std::string error;
        ASSERT_TRUE(loopservers::applySetting(config, "top_up_vip", vip, error)) << error;
        loopservers::Gateway gateway(config);
        ASSERT_TRUE(gateway.ok());
        gateway.start();
        {
            std::unique_ptr<linkpeer::Connection> link = connectTo(gateway.port());
            ASSERT_NE(nullptr, link);
            ASSERT_EQ(3, logInVip(*link, config)) << "the configured VIP level before";
            massive::ChargeReqGoldInfo request;
            request.set_id(2);
            ASSERT_TRUE(link->sendCommands({loopservers::protoCommand(request)}, false));
            EXPECT_EQ(vip[0] == '4' ? 4 : -1, nextRecordVip(*link, 1000));
        }
        std::unique_ptr<linkpeer::Connection> again = connectTo(gateway.port());
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(vip[0] == '4' ? 4 : 3, logInVip(*again, config)) << "the next log-in's record";
        gateway.stop();
    }
    loopservers::Config config;
    std::string error;
    EXPECT_FALSE(loopservers::applySetting(config, "top_up_vip", "256", error));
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
