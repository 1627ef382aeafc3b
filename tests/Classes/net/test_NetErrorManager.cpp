// The pending requests over a loopback gateway link: the records kept per
// type, the leave-map request sent again on the fake server clock until the
// 20 resends are spent, the type names, and the network test packet 2166 as
// the peer reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "CmdHandler.h"
#include "GameState.h"
#include "GameTime.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "NetErrorManager.h"
#include "NullCmd.h"
#include "SessionListener.h"
#include "WorkerThread.h"
#include "battle.pb.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "testNetWorkLayer.h"

namespace {

// Upper limit in milliseconds for accepting the link and reading expected packets. A passing run
// returns as soon as they arrive; only a failing one waits this long.
constexpr int kWaitMs = 5000;

// The hand-driven local clock. SetUp does not set it back, so its value carries over from one test
// to the next. Tests must therefore compare differences and never absolute times.
std::atomic<uint64_t> g_localMs{5000000};
uint64_t fakeClock() {
    return g_localMs.load();
}

// Counts what the requests ask of the screen.
struct CountingListener : net::SessionListener {
    // A call with restart set weighs 100, so a total of 3 can only mean three calls without
    // restart; one restarting call among three would give 102.
    void addLoadingPanel(bool restart) override { adds += restart ? 100 : 1; }
    void removeLoadingPanel(bool) override { ++removes; }
    int adds = 0;
    int removes = 0;
};

// Fixture around two long-lived singletons, the connection and the pending-request tracker. The
// tracker is destroyed after each test, so records and the resend count start fresh, while the
// CmdHandler lives until the suite ends and has to be put back into a known state by hand.
class NetErrorManagerTest : public ::testing::Test {
  protected:
    static void TearDownTestSuite() {
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        GameTime::setClock(nullptr);
        engine::Director::destroyInstance();
    }
    // Run is needed because the connection refuses to send in the log-in states. The listener and
    // the clock go in before a test first asks for the tracker, so its first request already sees
    // both.
    void SetUp() override {
        net::setSessionListener(&listener);
        GameTime::setClock(fakeClock);
        handler = CmdHandler::instance();
        handler->setGatewayFlag(0);
        GameState::set(GameState::Run);
    }
    // The listener is a member of the fixture, so its registration must be cleared here or the
    // session would keep a pointer to a dead object. The state is set to Idle explicitly, so the
    // next test can connect the same handler again.
    void TearDown() override {
        NetErrorManager::destroy();
        Zov::WorkerThread::destroy();
        if (handler->connected()) {
            handler->close();
        }
        handler->set_state(ClientSocket::Idle);
        peer.reset();
        net::setSessionListener(nullptr);
    }
    // Opens an encrypted link to the local peer. Both ends must start from the same initial key:
    // the client gets it before it connects, the peer for each direction after the accept. A
    // failed ASSERT returns only from this helper, so the calling test goes on.
    void connect() {
        ASSERT_TRUE(server.ok());
        unsigned char key[8];
        Zov::linkInitialKey(key);
        handler->setEncMethod(CEncrypt::ENCDEC_DES);
        handler->set_key_des(key);
        ASSERT_TRUE(handler->connect("127.0.0.1", server.port()));
        peer = server.accept(kWaitMs);
        ASSERT_NE(nullptr, peer);
        peer->in().useInitialKey();
        peer->out().useInitialKey();
    }
    // The types of the pending records in list order, oldest first, which lets a test see which of
    // two equal types was removed.
    static std::vector<NetErrorManager::MessageType> types() {
        std::vector<NetErrorManager::MessageType> out;
        for (const auto& info : NetErrorManager::instance()->getPendingMsgs()) {
            out.push_back(info->getMsgType());
        }
        return out;
    }

    CountingListener listener;
    linkpeer::Server server;
    CmdHandler* handler = nullptr;
    std::unique_ptr<linkpeer::Connection> peer;
};

TEST_F(NetErrorManagerTest, EachRequestIsRecordedWithItsServerTimeAndAReplyRemovesTheFirstOfItsType) {
    NetErrorManager* tracker = NetErrorManager::instance();
    tracker->sendMsg(MessageInfo::Equip_Item);
    // Sets the first record 40 ms apart from the next two, so the send time can later tell the two
    // Equip_Item records apart.
    g_localMs += 40;
    tracker->sendMsg(MessageInfo::Wear_XZB);
    tracker->sendMsg(MessageInfo::Equip_Item);
    EXPECT_EQ(3, listener.adds) << "each request asks for the overlay";
    ASSERT_EQ(3u, tracker->getPendingMsgs().size());
    // Send times are in server time, whose offset from the fake clock is not fixed here; the first
    // record serves as the base.
    const uint64_t first = tracker->getPendingMsgs().front()->getSendTime();
    EXPECT_EQ(first + 40, tracker->getPendingMsgs().back()->getSendTime());
    tracker->receiveMsg(MessageInfo::Equip_Item);
    EXPECT_EQ(1, listener.removes);
    EXPECT_EQ((std::vector<NetErrorManager::MessageType>{MessageInfo::Wear_XZB, MessageInfo::Equip_Item}),
              types());
    EXPECT_EQ(first + 40, tracker->getPendingMsgs().back()->getSendTime()) << "the older one went";
    tracker->receiveMsg(MessageInfo::Levelup_XZB);
    EXPECT_EQ(2u, tracker->getPendingMsgs().size()) << "a reply without a record changes only the overlay";
    EXPECT_EQ(2, listener.removes);
    tracker->clearData();
    EXPECT_TRUE(tracker->getPendingMsgs().empty());
}

TEST_F(NetErrorManagerTest, AnUnansweredLeaveMapRequestIsSentTwentyOneTimesOverTenSeconds) {
    connect();
    battle::ReqLeaveMap leave;
    leave.set_win(true);
    leave.set_round(7);
    NetErrorManager* tracker = NetErrorManager::instance();
    // Keeps the content of the request for the resends. The later sendMsg only records the request
    // and puts nothing on the line: 1 send by the caller plus 20 resends make the 21 packets read
    // below.
    tracker->updateLeaveMapInfo(leave);
    const uint64_t start = g_localMs.load();
    ASSERT_TRUE(handler->send_protomsg(leave));  // the sender's own send
    tracker->sendMsg(MessageInfo::Req_Leave_Map);
    // The count includes the caller's own send, so it begins at 1 and not at 0.
    EXPECT_EQ(1, tracker->getResendCount());
    // Frames of 100 ms for 15 s; the clock of each resend is kept.
    std::vector<uint64_t> resentAt;
    // A resend falls due every 500 ms, which is every fifth frame: the first at 500 ms, the
    // twentieth at 20 * 500 = 10000 ms. The remaining 50 frames show that nothing follows.
    for (int frame = 0; frame < 150; ++frame) {
        g_localMs += 100;
        const int before = tracker->getResendCount();
        tracker->checkOverTimeMsg();
        if (tracker->getResendCount() != before) {
            resentAt.push_back(g_localMs.load() - start);
        }
    }
    ASSERT_EQ(20u, resentAt.size());
    EXPECT_EQ(500u, resentAt.front());
    EXPECT_EQ(10000u, resentAt.back()) << "the last send 10 s after the first";
    const auto packets = peer->readPackets(21, kWaitMs);
    ASSERT_EQ(21u, packets.size());
    for (const linkpeer::Packet& packet : packets) {
        ASSERT_GE(packet.body.size(), 47u);
        EXPECT_EQ(2134u, Cmd::getLE16(packet.body.data(), 0));
        // Reads up to the first NUL of the name field, which starts at byte 10 and ends before the
        // message length at 43.
        const std::string name(reinterpret_cast<const char*>(packet.body.data()) + 10);
        EXPECT_EQ("battle.ReqLeaveMap", name);
        const uint32_t size = Cmd::getLE32(packet.body.data(), 43);
        // The body may be longer than 47 + size because the cipher pads it, so the message is
        // parsed by its own length field and not by the end of the body.
        ASSERT_LE(47u + size, packet.body.size());
        battle::ReqLeaveMap read;
        ASSERT_TRUE(read.ParseFromArray(packet.body.data() + 47, static_cast<int>(size)));
        EXPECT_TRUE(read.win());
        EXPECT_EQ(7u, read.round());
    }
    EXPECT_TRUE(peer->readPackets(1, 200).empty()) << "no 22nd send";
}

// Runs without a link: the count goes up by time alone, whether or not a packet can leave.
TEST_F(NetErrorManagerTest, OnlyLeaveMapRequestsAreResentAndANewOneRestartsTheCount) {
    NetErrorManager* tracker = NetErrorManager::instance();
    tracker->sendMsg(MessageInfo::Req_Into_Map);
    g_localMs += 60000;
    tracker->checkOverTimeMsg();
    EXPECT_EQ(1, tracker->getResendCount());
    tracker->sendMsg(MessageInfo::Req_Leave_Map);
    // Five steps of 500 ms give five resends, so the count goes from 1 to 6.
    for (int i = 0; i < 5; ++i) {
        g_localMs += 500;
        tracker->checkOverTimeMsg();
    }
    EXPECT_EQ(6, tracker->getResendCount());
    tracker->sendMsg(MessageInfo::Req_Leave_Map);
    EXPECT_EQ(1, tracker->getResendCount());
}

TEST_F(NetErrorManagerTest, TypeNames) {
    // The index is the numeric value of the type, so moving an enumerator breaks this test. Values
    // 0 and 16 lie just outside the named range 1 to 15 and give an empty string, as does -1.
    const char* const names[] = {"",
                                 "Req_Leave_Map",
                                 "Mission_Finish",
                                 "Equip_Item",
                                 "Equip_Item_Auto",
                                 "Unequip_Item",
                                 "Wear_XZB",
                                 "Evolution_Card",
                                 "Equip_Enhance",
                                 "Req_Into_Map",
                                 "Levelup_XZB",
                                 "Rob_City_Continue",
                                 "st_Iphone_Login_UserCmd",
                                 "st_Req_Rob_City_Battle",
                                 "st_Req_Pvp_Battle",
                                 "Start_Chibi_Battle",
                                 ""};
    for (int type = 0; type <= 16; ++type) {
        EXPECT_EQ(names[type], NetErrorManager::getStrByMsgType(type)) << type;
    }
    EXPECT_EQ("", NetErrorManager::getStrByMsgType(-1));
}

TEST_F(NetErrorManagerTest, TheNetworkTestPacketAsThePeerReadsIt) {
    connect();
    testNetWorkLayer* layer = testNetWorkLayer::create();
    ASSERT_NE(nullptr, layer);
    layer->retain();
    layer->onStart(nullptr, 0);
    EXPECT_EQ(0u, testNetWorkLayer::s_CmdId);
    // Each update of 60 seconds sends one packet, so two calls give the counters 1 and 2.
    layer->update(60.0f);
    layer->update(60.0f);
    const auto packets = peer->readPackets(2, kWaitMs);
    ASSERT_EQ(2u, packets.size());
    struct Field {
        size_t offset;
        size_t width;
        uint32_t value;
    };
    for (uint32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const linkpeer::Bytes& body = packets[n - 1].body;
        ASSERT_GE(body.size(), 22u);
        // The id 2166 is 118 + 256 * 8. Offset 14 holds the running counter, the one value that
        // differs between the packets. Bytes 2 to 9 are not compared, since a sent command carries
        // its order and time stamp there.
        for (const Field& f : {Field{0, 2, 2166}, Field{10, 2, 1}, Field{12, 2, 0}, Field{14, 4, n},
                               Field{18, 2, 0}, Field{20, 2, 0}}) {
            const uint32_t read =
                f.width == 2 ? Cmd::getLE16(body.data(), f.offset) : Cmd::getLE32(body.data(), f.offset);
            EXPECT_EQ(f.value, read) << "offset " << f.offset;
        }
    }
    // The counter is static and outlives a single run of the layer, so onStart has to reset it.
    layer->onStart(nullptr, 0);
    EXPECT_EQ(0u, testNetWorkLayer::s_CmdId) << "start counts again from the beginning";
    layer->release();
    engine::AutoreleasePool::getCurrent()->clear();
}

}  // namespace
