// Hostile replies on the log-in road, routed through the connection's own entry
// point (CmdHandler::cmd_msg_parse) in the state each reply is accepted in: the
// login server's 104/3 refusal and 104/4 gateway reply in state 2, the gateway's
// refusal, main record and the other property records in states 4 and 6.
//
// Input: byte 0 picks the state and what the stand-in listener answers, the rest is
// the command from its header on, copied to a buffer of its exact size so any
// read past it is caught. No socket is opened: the deferred disconnect of a
// refused reply finds no link. A time reply may queue a reconnect; the job
// thread is stopped first, so no job runs beside the inputs or at exit.
//
//   byte 0 bits 0-1: 0 login server (2), 1 gateway log-in (4), 2 running (6), 3 gateway info (3)
//          bit 2: the login screen is open
//          bit 3: in a battle
//          bit 4: the battle tips hide the level-up
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "CreateName.h"
#include "DataPool.h"
#include "EnterBattleTips.h"
#include "GameState.h"
#include "GuiManager.h"
#include "LoginCmds.h"
#include "NullCmd.h"
#include "PropertyCmds.h"
#include "ShellListener.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace {

volatile uint32_t g_sink = 0;

struct Answers {
    bool loginOpen = false;
    bool inBattle = false;
    bool tipsHideLevelUp = false;
    int testVersion = 0;  // set once by the first test-version main record
};
Answers g_answers;

// Every byte a hook is handed is read, so a record handed short shows.
void touch(const uint8_t* bytes, size_t n) {
    if (bytes == nullptr) {
        std::abort();
    }
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += bytes[i];
    }
    g_sink = g_sink + sum;
}

void touchText(const char* text) {
    if (text == nullptr) {
        std::abort();
    }
    touch(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

void stopJobThread() {
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
}

// The shell's listener with the answers of byte 0; every text and record it is
// handed is read in full.
struct FuzzListener : app::ShellListener {
    void setIsMaintenance(int v) override { g_sink = g_sink + static_cast<uint32_t>(v); }
    void setForceUpdate(unsigned v) override { g_sink = g_sink + v; }
    void showmsg(const char* text, int, float) override { touchText(text); }
    void showQuitGameLayer(int type) override { g_sink = g_sink + static_cast<uint32_t>(type); }
    bool isLoginScreenOpen() override { return g_answers.loginOpen; }
    void reloadLogin() override {}
    void waitTurnToLogoScene() override {}
    void removeLoadingPanel(bool) override {}
    void setIsShowReLogin(bool) override {}
    // Where a battle would be: the scene the input names.
    std::string currentSceneName() override {
        return g_answers.inBattle ? DataPool::kBattleSceneName : "gameCityScene";
    }
};

void installListener() {
    static FuzzListener listener;
    net::setSessionListener(&listener);
    setGameDataListener(&listener);
}

// The scenes the replies switch to go before the leak check at exit.
void tearDownScenes() {
    GuiManager::destroy();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getCurrent()->clear();
}

CmdHandler* setUp() {
    // Registered after the pool and the director exist, so it runs before they go.
    engine::AutoreleasePool::getCurrent();
    engine::Director::getInstance();
    std::atexit(tearDownScenes);
    stopJobThread();
    installListener();
    DataPool::instance();  // where a battle would be
    // The battle tips open, their answer set per input, and the rename
    // dialog open, so that its replies are read.
    GuiManager::instance()->registerPanel("EnterBattleTips", EnterBattleTips::create());
    GuiManager::instance()->registerPanel("CreateName", CreateName::create());
    // The scenes the map-screen command builds are the registry's until it goes.
    std::atexit([] {
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
    });
    CmdHandler* handler = CmdHandler::instance();
    handler->setGatewayFlag(0);
    return handler;
}

const GameState::State kStates[4] = {GameState::FlServer, GameState::GateLogin, GameState::Run,
                                     GameState::GateInfo};

// What an accepted 104/4 left behind must be what the reply carried, read within it.
void checkGatewayReply(CmdHandler* handler, const uint8_t* bytes, uint32_t length) {
    using namespace net::login;
    const bool wellFormed = length >= kGatewayReplySize && bytes[98] <= kMaxKeyOffset;
    if (!wellFormed) {
        return;
    }
    const std::string address = handler->gatewayAddress();
    if (address.size() > 15 ||
        address != std::string(reinterpret_cast<const char*>(bytes + 22),
                               strnlen(reinterpret_cast<const char*>(bytes + 22), 15))) {
        std::abort();
    }
    unsigned char key[8];
    handler->sessionKey(key);
    if (std::memcmp(key, bytes + kKeyBlockOffset + bytes[98], sizeof(key)) != 0 ||
        handler->gatewayPort() != static_cast<uint16_t>(bytes[38] | bytes[39] << 8)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* handler = setUp();
    if (size == 0 || size > 1 + Zov::TCPSocket::kMaxCommand) {
        return 0;
    }
    const uint8_t select = data[0];
    g_answers.loginOpen = (select & 4) != 0;
    g_answers.inBattle = (select & 8) != 0;
    g_answers.tipsHideLevelUp = (select & 16) != 0;
    BattleControl::instance()->setInBattle(g_answers.inBattle);
    if (auto* tips = ZovGuiManager::getPanel<EnterBattleTips>()) {
        tips->setNotShowLevelupPanel(g_answers.tipsHideLevelUp);
    }
    const GameState::State state = kStates[select & 3];

    const uint32_t length = static_cast<uint32_t>(size - 1);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length == 0 ? 1 : length]);
    if (length != 0) {
        std::memcpy(exact.get(), data + 1, length);
    }

    GameState::set(state);
    handler->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()), length);
    if (state == GameState::FlServer && length >= sizeof(Cmd::NullCmd) && exact[0] == net::login::kFlCmd &&
        exact[1] == net::login::kFlGatewayReply) {
        checkGatewayReply(handler, exact.get(), length);
    }

    // The next frame applies what the reply deferred (state, disconnect, prompts),
    // so nothing carries over into the next input; then the session ends.
    handler->update();
    handler->exitConnect();
    return 0;
}
