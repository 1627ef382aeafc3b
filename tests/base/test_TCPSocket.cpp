#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "LinkPeer.h"
#include "LinkSettings.h"
#include "TCPSocket.h"
#include "Trace.h"
#include "support/Eventually.h"
#include "support/RecordingSocket.h"
#include "support/RefusingPort.h"

namespace {

using linkpeer::Bytes;
using zovtest::RecordingSocket;
using Clock = std::chrono::steady_clock;

constexpr int kWaitMs = 5000;

Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

Bytes textBytes(size_t n) {
    const std::string line = "hero 17 equips treasure 4 in slot 2; ";
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(line[i % line.size()]);
    return out;
}

void useInitialKey(Zov::TCPSocket& socket) {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    socket.setEncMethod(CEncrypt::ENCDEC_DES);
    socket.set_key_des(key);
}

// A client connected to the loopback peer, both on the initial key.
class Link : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        useInitialKey(client);
        connect();
    }
    void connect() {
        ASSERT_TRUE(client.connect("127.0.0.1", server.port()));
        peer = server.accept(kWaitMs);
        ASSERT_NE(nullptr, peer);
    }
    void reconnect() {
        client.close();
        peer.reset();
        useInitialKey(client);
        connect();
    }
    bool send(const Bytes& b) { return client.sendcmd(b.data(), static_cast<int>(b.size())); }

    linkpeer::Server server;
    RecordingSocket client;
    std::unique_ptr<linkpeer::Connection> peer;
};

// Whether a clear body is the command followed only by a batch pad.
::testing::AssertionResult isPadded(const Bytes& body, const Bytes& command) {
    if (body.size() < command.size() || body.size() - command.size() >= 8 ||
        !std::equal(command.begin(), command.end(), body.begin()) ||
        !std::all_of(body.begin() + static_cast<long>(command.size()), body.end(),
                     [](uint8_t b) { return b == 0; })) {
        return ::testing::AssertionFailure() << "body of " << body.size() << " bytes is not the command of "
                                             << command.size() << " bytes plus a pad";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Link, LargeCommandsTravelToThePeerAndBackByteIdentical) {
    const Bytes incompressible = randomBytes(40 * 1024 - 4, 1);  // its packet fills whole blocks
    const Bytes compressible = textBytes(40 * 1024);
    struct Case {
        const Bytes* command;
        bool compressed;
    };
    for (const Case& c : {Case{&incompressible, false}, Case{&compressible, true}}) {
        ASSERT_TRUE(send(*c.command));
        std::vector<linkpeer::Packet> got = peer->readPackets(1, kWaitMs);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(c.compressed, got[0].compressed);
        EXPECT_FALSE(got[0].inflateFailed);
        EXPECT_EQ(*c.command, got[0].body);
        ASSERT_TRUE(peer->sendCommands({got[0].body}));
    }
    ASSERT_TRUE(client.waitFor(2));
    std::vector<Bytes> bodies = client.bodies();
    EXPECT_EQ(incompressible, bodies[0]);
    EXPECT_EQ(compressible, bodies[1]);
}

TEST_F(Link, ThreeSmallPacketsFormOneBatchWithThePadOnTheLast) {
    struct Case {
        CEncrypt::encMethod method;
        uint64_t wire;
        uint32_t lastLength;
    };
    for (const Case& c : {Case{CEncrypt::ENCDEC_DES, 48, 20}, Case{CEncrypt::ENCDEC_NONE, 42, 14}}) {
        reconnect();
        client.setEncMethod(c.method);
        if (c.method == CEncrypt::ENCDEC_NONE) {
            peer->in().useNone();
        }
        // The send thread may take the queue between two sendcmd calls; retry until
        // the three were queued within one step.
        bool oneBatch = false;
        for (int attempt = 0; attempt < 50 && !oneBatch; ++attempt) {
            uint64_t before = peer->bytesReceived();
            ASSERT_TRUE(send(randomBytes(10, 1)));
            ASSERT_TRUE(send(randomBytes(6, 2)));
            ASSERT_TRUE(send(randomBytes(14, 3)));
            std::vector<linkpeer::Packet> got = peer->readPackets(3, kWaitMs);
            ASSERT_EQ(3u, got.size());
            std::vector<uint32_t> lengths;
            for (const auto& p : got) lengths.push_back(p.header & 0xFFFF);
            if (lengths == std::vector<uint32_t>{10, 6, c.lastLength}) {
                oneBatch = true;
                EXPECT_EQ(c.wire, peer->bytesReceived() - before) << c.method;
                EXPECT_EQ(randomBytes(10, 1), got[0].body);
                EXPECT_TRUE(isPadded(got[2].body, randomBytes(14, 3)));
            }
        }
        EXPECT_TRUE(oneBatch) << c.method;
    }
}

TEST_F(Link, CompressesLongCommandsOnlyWhenThatShrinksThem) {
    struct Case {
        Bytes command;
        bool compressed;
    };
    const Case cases[] = {
        {Bytes(32, 'a'), false},
        {Bytes(33, 'a'), true},
        {randomBytes(33, 4), false},
        {randomBytes(1000, 5), false},
        {textBytes(1000), true},
        // Both sides of the size where the sender changes its deflate window.
        {textBytes(240), true},
        {textBytes(241), true},
        {randomBytes(240, 9), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(send(c.command));
        std::vector<linkpeer::Packet> got = peer->readPackets(1, kWaitMs);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(c.compressed, got[0].compressed) << c.command.size();
        if (c.compressed) {
            EXPECT_EQ(c.command, got[0].body);
        } else {
            EXPECT_TRUE(isPadded(got[0].body, c.command));
        }
    }
}

TEST_F(Link, RefusesWhatCannotBeFramedAndSendsTheLargestThatFits) {
    EXPECT_FALSE(client.sendcmd(nullptr, 10));
    Bytes one(1, 7);
    EXPECT_FALSE(client.sendcmd(one.data(), 0));
    EXPECT_FALSE(client.sendcmd(one.data(), -5));
    EXPECT_FALSE(send(randomBytes(70000, 6)));  // never cut silently
    EXPECT_FALSE(send(randomBytes(65531, 7)));  // with its pad it could overflow the length
    const Bytes largest = randomBytes(65528, 8);
    const Bytes packed = textBytes(65531);
    ASSERT_TRUE(send(largest));
    ASSERT_TRUE(send(packed));
    std::vector<linkpeer::Packet> got = peer->readPackets(2, kWaitMs);
    ASSERT_EQ(2u, got.size());
    EXPECT_TRUE(isPadded(got[0].body, largest));
    EXPECT_EQ(packed, got[1].body);
    for (const auto& p : got) EXPECT_LE(p.header & 0xFFFF, 0xFFFFu);

    client.close();
    EXPECT_FALSE(client.connected());
    EXPECT_FALSE(send(one));
}

TEST_F(Link, WithoutCipherTheLargestIncompressibleCommandFits) {
    client.setEncMethod(CEncrypt::ENCDEC_NONE);
    peer->in().useNone();
    const Bytes largest = randomBytes(65531, 9);
    ASSERT_TRUE(send(largest));
    std::vector<linkpeer::Packet> got = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(largest, got[0].body);
}

// Several batches as the peer would send them: clear, compressed, an empty
// packet, one with stray header bits, each batch padded and enciphered.
Bytes recordedStream(linkpeer::CipherState& out) {
    Bytes stream = linkpeer::encodeBatch({randomBytes(20, 10), textBytes(120)}, out);
    Bytes more = linkpeer::encodeBatch({randomBytes(3, 11)}, out);
    stream.insert(stream.end(), more.begin(), more.end());
    Bytes clear = linkpeer::framePacket({});
    Bytes odd = linkpeer::framePacket(randomBytes(9, 12), 0x3FFF0000u);
    size_t last = clear.size();
    clear.insert(clear.end(), odd.begin(), odd.end());
    Bytes sealed = linkpeer::sealBatch(clear, last, out);
    stream.insert(stream.end(), sealed.begin(), sealed.end());
    return stream;
}

// What the client should hand on for a stream: the peer's own decoding of it.
std::vector<Bytes> expectedBodies(const Bytes& stream) {
    linkpeer::CipherState in;
    in.useInitialKey();
    linkpeer::Decoder decoder;
    decoder.feed(stream.data(), stream.size());
    std::vector<Bytes> bodies;
    linkpeer::Packet p;
    while (decoder.next(p, in)) {
        if (!p.body.empty() && !p.inflateFailed)
            bodies.push_back(p.body);
    }
    return bodies;
}

TEST_F(Link, StreamSplitAtEveryByteOffsetYieldsTheSameCommands) {
    linkpeer::CipherState out;
    out.useInitialKey();
    const Bytes stream = recordedStream(out);
    const std::vector<Bytes> want = expectedBodies(stream);
    ASSERT_EQ(4u, want.size());
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        reconnect();
        client.clear();
        ASSERT_TRUE(peer->writeRaw(stream, {cut}, 2));
        ASSERT_TRUE(client.waitFor(want.size())) << "cut at " << cut;
        EXPECT_EQ(want, client.bodies()) << "cut at " << cut;
    }
}

TEST_F(Link, BodiesThatDoNotInflateAreDroppedAndTheStreamGoesOn) {
    Bytes tooBig(70000, 'z');
    uLongf size = compressBound(tooBig.size());
    Bytes packedTooBig(size);
    ASSERT_EQ(Z_OK, compress(packedTooBig.data(), &size, tooBig.data(), tooBig.size()));
    packedTooBig.resize(size);

    const Bytes after = textBytes(200);
    Bytes clear = linkpeer::framePacket(randomBytes(40, 13), 0x40000000u);  // not zlib at all
    Bytes big = linkpeer::framePacket(packedTooBig, 0x40000000u);
    clear.insert(clear.end(), big.begin(), big.end());
    size_t last = clear.size();
    Bytes good = linkpeer::framePacket(after);
    clear.insert(clear.end(), good.begin(), good.end());
    ASSERT_TRUE(peer->writeRaw(linkpeer::sealBatch(clear, last, peer->out())));
    ASSERT_TRUE(client.waitFor(1));
    ASSERT_TRUE(peer->sendCommands({randomBytes(5, 14)}));
    ASSERT_TRUE(client.waitFor(2));
    std::vector<Bytes> bodies = client.bodies();
    EXPECT_TRUE(isPadded(bodies[0], after));
    EXPECT_TRUE(isPadded(bodies[1], randomBytes(5, 14)));
    EXPECT_TRUE(client.connected());
}

TEST_F(Link, KeySwitchTakesEffectExactlyAfterTheCommandsQueuedBeforeIt) {
    const uint8_t session[8] = {0x31, 0x9C, 0xA5, 0x07, 0xE2, 0x44, 0x18, 0xBD};
    const Bytes version = randomBytes(18, 20);
    const Bytes login = textBytes(4556);
    const Bytes later = randomBytes(300, 21);
    for (int round = 0; round < 5; ++round) {
        reconnect();
        ASSERT_TRUE(send(version));
        ASSERT_TRUE(send(login));
        ASSERT_TRUE(client.queueKeySwitch(session, session[2], session[2]));
        ASSERT_TRUE(send(later));

        std::vector<linkpeer::Packet> before = peer->readPackets(2, kWaitMs);
        ASSERT_EQ(2u, before.size());
        EXPECT_TRUE(isPadded(before[0].body, version));
        EXPECT_EQ(login, before[1].body);
        peer->in().useSessionKey(session);
        peer->out().useSessionKey(session);
        std::vector<linkpeer::Packet> afterSwitch = peer->readPackets(1, kWaitMs);
        ASSERT_EQ(1u, afterSwitch.size());
        EXPECT_TRUE(isPadded(afterSwitch[0].body, later));
        EXPECT_FALSE(client.keySwitchPending());

        // The reply comes under the session key with the byte-2 mask.
        const Bytes reply = randomBytes(600, 22);
        ASSERT_TRUE(peer->sendCommands({reply}));
        ASSERT_TRUE(client.waitFor(1));
        EXPECT_TRUE(isPadded(client.bodies()[0], reply));
        client.clear();
    }
}

TEST_F(Link, ManyThreadsMaySendAtOnce) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i) {
                uint8_t record[8] = {static_cast<uint8_t>(t), static_cast<uint8_t>(i),
                                     static_cast<uint8_t>(i >> 8)};
                EXPECT_TRUE(client.sendcmd(record, sizeof(record)));
            }
        });
    }
    for (auto& s : senders) s.join();
    std::vector<linkpeer::Packet> got = peer->readPackets(kThreads * kEach, kWaitMs);
    ASSERT_EQ(size_t(kThreads * kEach), got.size());
    int next[kThreads] = {};
    for (const auto& p : got) {
        ASSERT_GE(p.body.size(), 8u);
        int t = p.body[0];
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(next[t], p.body[1] | (p.body[2] << 8));
        ++next[t];
    }
}

TEST_F(Link, PeerClosingHalfWayEndsTheLinkAndAReconnectWorks) {
    Bytes batch = linkpeer::encodeBatch({randomBytes(30, 30)}, peer->out());
    ASSERT_TRUE(peer->writeAndClose(batch, 10));
    EXPECT_TRUE(eventually([&] { return !client.connected(); }));
    EXPECT_TRUE(client.bodies().empty());
    EXPECT_EQ(0u, client.address());

    useInitialKey(client);
    connect();
    EXPECT_NE(0u, client.port());
    ASSERT_TRUE(send(textBytes(64)));
    std::vector<linkpeer::Packet> got = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(textBytes(64), got[0].body);
}

TEST_F(Link, ConnectWhileConnectedIsRefused) {
    EXPECT_FALSE(client.connect("127.0.0.1", server.port()));
    EXPECT_TRUE(client.connected());
}

TEST(TCPSocket, DestructorReturnsPromptlyWhileThePeerStopsReading) {
    linkpeer::Server server;
    auto client = std::make_unique<RecordingSocket>();
    useInitialKey(*client);
    ASSERT_TRUE(client->connect("127.0.0.1", server.port()));
    auto peer = server.accept(kWaitMs);
    ASSERT_NE(nullptr, peer);
    peer->shrinkReceiveBuffer();
    const Bytes chunk = randomBytes(60000, 40);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(client->sendcmd(chunk.data(), static_cast<int>(chunk.size())));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the send thread is now blocked
    const auto begin = Clock::now();
    client.reset();
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(2));
}

std::atomic<int> g_fullTraces{0};
void countFullTraces(const char* text) {
    if (std::strstr(text, "send queue full") != nullptr) {
        ++g_fullTraces;
    }
}

// A peer that stops reading while commands keep coming: what waits to go out
// stops at the bound, the command past it is refused and the link closed with
// one trace line; the next connect starts empty and carries commands again.
TEST(TCPSocket, APeerThatNeverReadsBreaksTheLinkAtTheSendBound) {
    g_fullTraces = 0;
    Zov::setTraceSink(&countFullTraces);
    linkpeer::Server server;
    RecordingSocket client;
    useInitialKey(client);
    ASSERT_TRUE(client.connect("127.0.0.1", server.port()));
    auto peer = server.accept(kWaitMs);
    ASSERT_NE(nullptr, peer);
    peer->shrinkReceiveBuffer();
    const Bytes chunk = randomBytes(60000, 50);  // incompressible: 60,004 bytes framed
    const uint64_t framed = chunk.size() + 4;
    uint64_t accepted = 0;
    bool refused = false;
    for (int i = 0; i < 1000 && !refused; ++i) {
        refused = !client.sendcmd(chunk.data(), static_cast<int>(chunk.size()));
        accepted += refused ? 0 : framed;
    }
    ASSERT_TRUE(refused) << accepted << " bytes queued for a peer that never reads";
    EXPECT_GT(accepted + framed, uint64_t(Zov::TCPSocket::kMaxUnsentBytes)) << "refused only past the bound";
    EXPECT_LE(accepted, uint64_t(Zov::TCPSocket::kMaxUnsentBytes) + (2u << 20))
        << "the bound and what the kernels took";
    EXPECT_FALSE(client.connected());
    EXPECT_FALSE(client.sendcmd(chunk.data(), static_cast<int>(chunk.size())));
    EXPECT_EQ(1, g_fullTraces.load()) << "said once";

    peer.reset();
    useInitialKey(client);
    ASSERT_TRUE(client.connect("127.0.0.1", server.port()));
    peer = server.accept(kWaitMs);
    ASSERT_NE(nullptr, peer);
    ASSERT_TRUE(client.sendcmd(textBytes(64).data(), 64));
    std::vector<linkpeer::Packet> got = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, got.size()) << "nothing of the old link went first";
    EXPECT_EQ(textBytes(64), got[0].body);
    Zov::setTraceSink(nullptr);
}

TEST(TCPSocket, ConnectFailuresReturnFalse) {
    RecordingSocket client;
    EXPECT_FALSE(client.connect("not-an-address", 80));
    EXPECT_FALSE(client.connect(nullptr, 80));
    RefusingPort nobody;
    EXPECT_FALSE(client.connect("127.0.0.1", nobody.port()));
    EXPECT_FALSE(client.connected());
}

TEST(TCPSocket, ConnectGivesUpAfterTheTimeOut) {
    Zov::LinkSettings settings = Zov::linkSettings();
    Zov::LinkSettings quick = settings;
    quick.connectTimeoutMs = 300;
    Zov::setLinkSettings(quick);
    // A listener that never accepts: once its queue is full, new connects hang.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(at);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof(at)));
    ASSERT_EQ(0, listen(listener, 0));
    ASSERT_EQ(0, getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len));
    const uint16_t port = ntohs(at.sin_port);

    std::vector<std::unique_ptr<RecordingSocket>> fillers;
    bool hung = false;
    for (int i = 0; i < 8 && !hung; ++i) {
        auto s = std::make_unique<RecordingSocket>();
        const auto begin = Clock::now();
        bool ok = s->connect("127.0.0.1", port);
        auto took = Clock::now() - begin;
        if (!ok) {
            hung = true;
            EXPECT_GE(took, std::chrono::milliseconds(250));
            EXPECT_LT(took, std::chrono::seconds(3));
        }
        fillers.push_back(std::move(s));
    }
    fillers.clear();
    ::close(listener);
    Zov::setLinkSettings(settings);
    if (!hung) {
        GTEST_SKIP() << "this kernel accepts every connect to a full queue";
    }
}

}  // namespace
