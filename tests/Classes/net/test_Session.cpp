// The connection over loopback against the transport's test peer: commands in
// both directions, the time reply, the sending rules and a lost link.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "SessionTestSupport.h"
#include "ShellListener.h"
#include "ShellUiServices.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "gameconfig.h"
#include "support/Eventually.h"

using namespace sessiontest;

namespace {

constexpr int kWaitMs = 5000;

#pragma pack(push, 1)
struct stSeq : Cmd::CmdBase<150, 8> {  // 2198
    uint32_t seq;
};
#pragma pack(pop)

std::vector<uint32_t> g_seen;

struct SeqHandler : SubCmdHandler {
    void init() override {
        CmdHandler::instance()->cmd_dispatcher().func_reg<stSeq>([](const stSeq* cmd, uint32_t) {
            const uint32_t seq = cmd->seq;  // a packed field: copied, never bound by reference
            g_seen.push_back(seq);
            return true;
        });
    }
};
CmdHandlerRegistrar<SeqHandler> g_seq(CmdHandlerMgr::Property + 1, "SeqHandler");

std::atomic<uint64_t> g_localMs{1000000};
uint64_t fakeClock() {
    return g_localMs.load();
}

// Holds the job thread in a job of its own while alive, so jobs queued meanwhile
// stay queued where a test can see them.
class JobHold {
  public:
    JobHold() : _state(std::make_shared<State>()) {
        std::shared_ptr<State> state = _state;
        Zov::WorkerThread::instance()->exec("a_hold", [state] {
            std::unique_lock<std::mutex> lock(state->m);
            state->running = true;
            state->cv.notify_all();
            state->cv.wait(lock, [&] { return state->released; });
            return true;
        });
        std::unique_lock<std::mutex> lock(_state->m);
        _state->cv.wait(lock, [this] { return _state->running; });
    }
    ~JobHold() { release(); }
    void release() {
        {
            std::lock_guard<std::mutex> lock(_state->m);
            _state->released = true;
        }
        _state->cv.notify_all();
    }

  private:
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool running = false;
        bool released = false;
    };
    std::shared_ptr<State> _state;
};

Bytes seqCmd(uint32_t seq) {
    Bytes b = headerId(stSeq::ID, sizeof(stSeq));
    Cmd::putLE32(b.data(), 10, seq);
    return b;
}

class Session : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The registry builds the wait overlay from its generated layout.
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installUiServices();
    }
    static void TearDownTestSuite() {
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        GameTime::setClock(nullptr);
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        engine::FileUtils::destroyInstance();
    }
    void SetUp() override {
        app::installSessionListener();
        GameTime::setClock(fakeClock);
        GameTime::instance()->clearHeartbeat();
        g_seen.clear();
        handler = CmdHandler::instance();
        handler->setGatewayFlag(0);
        GameState::set(GameState::Run);
    }
    void TearDown() override {
        // A job still running (a gateway log-in waiting out its interval) must not
        // log into the capture after the test.
        Zov::WorkerThread::destroy();
        if (handler->connected()) {
            handler->close();
        }
        handler->set_state(ClientSocket::Idle);
        peer.reset();
    }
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
    // Runs the main thread's drain until the condition holds.
    template <class F>
    bool drainUntil(F done) {
        return eventually([&] {
            handler->socket_proc();
            return done();
        });
    }

    linkpeer::Server server;
    CmdHandler* handler = nullptr;
    std::unique_ptr<linkpeer::Connection> peer;
    Capture capture;
};

}  // namespace

TEST_F(Session, CommandsFromThePeerReachTheirCallbacksInOrder) {
    connect();
    std::vector<Bytes> batch;
    for (uint32_t i = 0; i < 200; ++i) {
        batch.push_back(seqCmd(i));
        if (batch.size() == 37 || i == 199) {  // several batches, some packets compressed
            ASSERT_TRUE(peer->sendCommands(batch));
            batch.clear();
        }
    }
    ASSERT_TRUE(drainUntil([] { return g_seen.size() >= 200; }));
    ASSERT_EQ(200u, g_seen.size());
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(i, g_seen[i]);
    }
}

TEST_F(Session, BurstPastTheRingThenSilenceIsDeliveredOnTheNextFrames) {
    connect();
    std::vector<Bytes> burst;
    for (uint32_t i = 0; i < 1500; ++i) {
        burst.push_back(seqCmd(i));
    }
    ASSERT_TRUE(peer->sendCommands(burst));
    // Wait until every body is queued on the client (ring full, rest in overflow),
    // then drain frame by frame with the line silent.
    ASSERT_TRUE(eventually([&] { return handler->overflowSize() == 476; }));
    int frames = 0;
    while (g_seen.size() < 1500 && frames < 10) {
        handler->socket_proc();
        ++frames;
    }
    EXPECT_EQ(2, frames);
    ASSERT_EQ(1500u, g_seen.size());
    for (uint32_t i = 0; i < 1500; ++i) {
        ASSERT_EQ(i, g_seen[i]);
    }
}

// A peer that keeps sending while the frames do not drain: past the inbound
// queue's bound the link is treated as broken (one trace line) and the next
// frames deliver what was queued, in order, then reconnect as for a drop.
TEST_F(Session, ACommandFloodWhileTheFramesDoNotDrainBreaksTheLinkAndReconnects) {
    connect();
    GuiManager::instance()->removeLoadingPanel(true);
    constexpr uint32_t kFlood = 200000;
    std::vector<Bytes> batch;
    for (uint32_t i = 0; i < kFlood; ++i) {
        batch.push_back(seqCmd(i));
        if (batch.size() == 500 || i + 1 == kFlood) {
            if (!peer->sendCommands(batch)) {
                break;  // the client closed the link
            }
            batch.clear();
        }
    }
    ASSERT_TRUE(eventually([&] { return handler->get_state() == ClientSocket::Lost; }));
    EXPECT_EQ(1u, capture.count("the inbound queue is full")) << "said once";
    const size_t queued = handler->queuedSize();
    EXPECT_EQ(ClientSocket::Put::Full, handler->offer_msg(seqCmd(kFlood).data(), sizeof(stSeq)))
        << "still full until the frames drain";
    EXPECT_EQ(queued, Zov::MsgQueue<MessageQueue::kQueueSize>::kMaxQueued) << "the ring's bodies counted";
    EXPECT_EQ(queued, handler->overflowSize() + MessageQueue::kQueueSize);
    // Frame by frame: what the queue took is handled first, then the loss is reported.
    size_t frames = 0;
    while (GameState::get() != GameState::GateInfo && frames < 1000) {
        handler->socket_proc();
        ++frames;
        if (GameState::get() == GameState::GateInfo) {
            EXPECT_EQ(queued, g_seen.size()) << "every queued command before the reconnect";
        }
    }
    EXPECT_EQ((queued + MessageQueue::kQueueSize - 1) / MessageQueue::kQueueSize, frames);
    EXPECT_EQ(1u, capture.count("游戏状态下,被网关远程断开,正在重连网关"));
    ASSERT_TRUE(eventually([&] { return capture.count("connect_to_gateway") == 1; }));
    // Every command the queue took reached its callback, in order, none twice.
    ASSERT_EQ(queued, g_seen.size());
    for (uint32_t i = 0; i < g_seen.size(); ++i) {
        ASSERT_EQ(i, g_seen[i]);
    }
}

// A peer that stops reading while the game keeps sending: past the outbound
// bound the link is treated as broken (one trace line) and the next frame
// reconnects as for a drop.
TEST_F(Session, APeerThatStopsReadingBreaksTheLinkAtTheSendBoundAndReconnects) {
    connect();
    GuiManager::instance()->removeLoadingPanel(true);
    peer->shrinkReceiveBuffer();
    Bytes command = seqCmd(0);
    command.resize(60000);
    uint32_t noise = 12345;
    for (size_t i = 14; i < command.size(); ++i) {  // incompressible
        noise = noise * 1103515245u + 12345u;
        command[i] = static_cast<uint8_t>(noise >> 24);
    }
    int sent = 0;
    while (sent < 1000 && handler->sendcmd(command.data(), static_cast<int>(command.size()))) {
        ++sent;
    }
    ASSERT_LT(sent, 1000) << "no bound";
    EXPECT_GE(uint64_t(sent + 1) * command.size(), uint64_t(Zov::TCPSocket::kMaxUnsentBytes));
    EXPECT_EQ(ClientSocket::Lost, handler->get_state());
    EXPECT_EQ(1u, capture.count("send queue full")) << "said once";
    ASSERT_TRUE(drainUntil([] { return GameState::get() == GameState::GateInfo; }));
    EXPECT_EQ(1u, capture.count("游戏状态下,被网关远程断开,正在重连网关"));
    ASSERT_TRUE(eventually([&] { return capture.count("connect_to_gateway") == 1; }));
}

TEST_F(Session, SendcmdFillsTheOrderAndTheTimeStamp) {
    connect();
    Bytes t = header(2, 1, 18);
    Cmd::putLE64(t.data(), 10, 1500000000ull);
    GameTime::instance()->setGameTime(reinterpret_cast<const Cmd::stGameTimeTimerUserCmd*>(t.data()));
    g_localMs += 2500;
    const uint32_t order = FlCmdHandler::cmdorder();
    const Bytes cmd = seqCmd(77);
    ASSERT_TRUE(handler->sendcmd(cmd.data(), static_cast<int>(cmd.size())));
    auto packets = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, packets.size());
    const Bytes& body = packets[0].body;
    ASSERT_GE(body.size(), cmd.size());
    EXPECT_EQ(order, Cmd::getLE32(body.data(), 2));
    EXPECT_EQ(1500002500u, Cmd::getLE32(body.data(), 6));
    EXPECT_EQ(77u, Cmd::getLE32(body.data(), 10));
    EXPECT_EQ(0u, Cmd::getLE32(cmd.data(), 2)) << "the caller's command is not written";
}

TEST_F(Session, TimeCommandIsAnsweredByteForByte) {
    connect();
    g_localMs = 5000000;
    Bytes t = header(2, 1, 18);
    Cmd::putLE64(t.data(), 10, 1500000000ull);
    ASSERT_TRUE(peer->sendCommands({t}));
    const uint32_t order = FlCmdHandler::cmdorder();
    ASSERT_TRUE(drainUntil([] { return GameTime::instance()->heartbeatStamp() != 0; }));
    auto packets = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, packets.size());
    Bytes want = header(2, 3, 22);
    Cmd::putLE32(want.data(), 2, order);
    Cmd::putLE32(want.data(), 6, 1500000000u);  // seconds + 0 ms since the 2/1
    Cmd::putLE64(want.data(), 14, 1500000000ull);
    const Bytes& body = packets[0].body;
    ASSERT_GE(body.size(), want.size());
    EXPECT_EQ(want, Bytes(body.begin(), body.begin() + 22));
    EXPECT_EQ(1500000000000ull, GameTime::instance()->heartbeatStamp());
}

TEST_F(Session, HeartbeatRequestDuringTheGatewayLoginRenewsTheStampButSendsNothing) {
    connect();
    GameState::set(GameState::GateLogin);
    GameTime::instance()->clearHeartbeat();
    ASSERT_TRUE(peer->sendCommands({header(2, 2)}));
    ASSERT_TRUE(drainUntil([] { return GameTime::instance()->heartbeatStamp() != 0; }));
    EXPECT_EQ(1u, capture.count("DEBUG: sendcmd connected() NOT GameState::Run"));
    EXPECT_TRUE(peer->readPackets(1, 200).empty());
}

TEST_F(Session, HeartbeatAnswerAfterTheLocalClockWasSetBack) {
    connect();
    g_localMs = 8000000;
    Bytes t = header(2, 1, 18);
    Cmd::putLE64(t.data(), 10, 1500000000ull);
    ASSERT_TRUE(peer->sendCommands({t}));
    ASSERT_TRUE(drainUntil([] { return GameTime::instance()->heartbeatStamp() != 0; }));
    ASSERT_EQ(1u, peer->readPackets(1, kWaitMs).size());  // the answer to the 2/1
    // The time of day goes back 5 s before the next heartbeat request.
    g_localMs -= 5000;
    GameTime::instance()->clearHeartbeat();
    ASSERT_TRUE(peer->sendCommands({header(2, 2)}));
    ASSERT_TRUE(drainUntil([] { return GameTime::instance()->heartbeatStamp() != 0; }));
    auto packets = peer->readPackets(1, kWaitMs);
    ASSERT_EQ(1u, packets.size());
    const Bytes& body = packets[0].body;
    ASSERT_GE(body.size(), 22u);
    EXPECT_EQ(2, body[0]);
    EXPECT_EQ(3, body[1]);
    EXPECT_EQ(1499999995ull, Cmd::getLE64(body.data(), 14));
    EXPECT_EQ(1499999995000ull, GameTime::instance()->heartbeatStamp());
}

TEST_F(Session, ReconnectSettingsChangeWhileTheJobThreadReadsThem) {
    // A gateway log-in that waits out its interval reads the settings on every run.
    handler->setReconn(FlCmdHandler::Reconn{1000, 0, 1});
    handler->setDisconnectTime(::time(nullptr));
    static std::atomic<int> runs{0};
    runs = 0;
    Zov::WorkerThread::instance()->exec("connect_to_gateway", [this] {
        ++runs;
        return handler->connect_to_gateway();
    });
    int i = 0;
    ASSERT_TRUE(eventually([&] {
        handler->setReconn(FlCmdHandler::Reconn{1000 + (++i % 2), 0, 1});
        return runs.load() >= 20;
    }));
    Zov::WorkerThread::destroy();
    EXPECT_GE(handler->reconn().disconn_interval, 1000);
    EXPECT_EQ(0u, capture.count("connect_to_gateway")) << "the log-in only waited";
    handler->setReconn(FlCmdHandler::Reconn{});
    handler->setDisconnectTime(0);
}

TEST_F(Session, SendingRules) {
    const Bytes cmd = seqCmd(1);
    auto send = [&] { return handler->sendcmd(cmd.data(), static_cast<int>(cmd.size())); };

    // State 1: refused at once.
    GameState::set(GameState::Null);
    EXPECT_FALSE(send());
    EXPECT_EQ(1u, capture.count("ERROR sendcmd GameState::Null"));

    // Connected, but the log-in has not finished: refused, nothing on the line.
    connect();
    GameState::set(GameState::GateLogin);
    EXPECT_FALSE(send());
    EXPECT_EQ(1u, capture.count("DEBUG: sendcmd connected() NOT GameState::Run"));
    EXPECT_TRUE(peer->readPackets(1, 200).empty());
    handler->close();
    handler->set_state(ClientSocket::Idle);

    // Disconnected: hold the job thread so the reconnect jobs stay queued.
    JobHold hold;
    GameState::set(GameState::Run);
    handler->setGatewayFlag(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(send());
    }
    EXPECT_TRUE(Zov::WorkerThread::instance()->queued("connect_to_gateway"));
    EXPECT_EQ(GameState::Run, GameState::get());

    handler->setGatewayFlag(0);
    EXPECT_FALSE(send());
    EXPECT_EQ(GameState::Null, GameState::get());
    EXPECT_TRUE(Zov::WorkerThread::instance()->queued("connect_to_flserver"));
    EXPECT_EQ(21u, capture.count("ERROR: NOT connected()"));
    hold.release();
    ASSERT_TRUE(eventually([] {
        return !Zov::WorkerThread::instance()->queued("connect_to_gateway") &&
               !Zov::WorkerThread::instance()->queued("connect_to_flserver");
    }));
    ASSERT_TRUE(eventually([&] { return capture.count("connect_to_flserver") == 1; }));
    // One reconnect job: the later request, made while the first still waited, replaced it.
    EXPECT_EQ(0u, capture.count("connect_to_gateway"));
}

TEST_F(Session, ServerClosingDuringPlayReconnectsToTheGatewayBehindTheOverlay) {
    connect();
    GuiManager::instance()->removeLoadingPanel(true);
    peer->close();
    ASSERT_TRUE(drainUntil([] { return GameState::get() == GameState::GateInfo; }));
    EXPECT_TRUE(GuiManager::instance()->isLoadingShown());
    EXPECT_EQ(ClientSocket::Idle, handler->get_state());
    EXPECT_EQ(1u, capture.count("游戏状态下,被网关远程断开,正在重连网关"));
    ASSERT_TRUE(eventually([&] { return capture.count("connect_to_gateway") == 1; }));
}

TEST_F(Session, ServerClosingDuringTheGatewayLoginWithAForcedUpdateDoesNotReconnect) {
    connect();
    GameState::set(GameState::GateLogin);
    gameconfig::instance()->setForceUpdate(1);
    JobHold hold;  // a reconnect queued by the drain would stay queued
    peer->close();
    ASSERT_TRUE(drainUntil([] { return GameState::get() == GameState::Null; }));
    gameconfig::instance()->setForceUpdate(0);
    EXPECT_EQ(1u, capture.count("连接网关时，登陆验证失败，被远程断开"));
    EXPECT_FALSE(Zov::WorkerThread::instance()->queued("connect_to_flserver"));
    EXPECT_FALSE(Zov::WorkerThread::instance()->queued("connect_to_gateway"));
    hold.release();
    EXPECT_EQ(0u, capture.count("connect_to_flserver"));
}
