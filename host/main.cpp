// Desktop host of the client: stands where the phone's activity would. It sets
// up the engine stand-in and the session, signs in through the login server
// given on the command line, drives the 30-per-second frame loop, prints every
// change of the log-in state, the player's main record as the player data
// holds it and any level-up popup, and, once the game runs, answers the
// gateway's heartbeat for a few seconds and ends the session cleanly. With
// --battle=STAGE it then enters the stage, plays its battle headless (auto
// mode unless --battle-inputs gives the rounds), prints the result and the
// server's answer, and succeeds only when the result was answered.
//
//   zov_host --login=127.0.0.1:PORT [--seconds=N] [--writable=DIR] [--timeout=N]
//            [--battle=STAGE --battle-data=DIR [--battle-inputs=FILE]]
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CmdHandler.h"
#include "GameState.h"
#include "GameStores.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HostBattle.h"
#include "LuaModules.h"
#include "RoleLevelUp.h"
#include "SceneMainCharacter.h"
#include "SessionServices.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "ZovUtil.h"
#include "core.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/lua/LuaEngine.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace {

// Printed in full on --help, with exit code 0, and after the error text when an option or the
// battle data is rejected, with exit code 2.
const char* const kUsage =
    "usage: zov_host --login=IP:PORT [options]\n"
    "  --login=IP:PORT  the login server to sign in through\n"
    "  --seconds=N      seconds to stay in the running state (default 4)\n"
    "  --timeout=N      seconds to wait for the running state (default 20)\n"
    "  --writable=DIR   the writable folder (default writable)\n"
    "  --battle=STAGE   once running, enter the stage and play its battle\n"
    "  --battle-data=DIR      the tables and area files of the battle\n"
    "  --battle-inputs=FILE   the player's rounds (default: auto mode)\n"
    "  --help           print this and exit\n";

// Text for the printed state lines, in which the leading digit is part of the label. The switch
// has no default, so a compiler can warn when an enumerator is not handled; a value outside the
// five cases falls out of the switch and prints as "?".
const char* stateName(GameState::State s) {
    switch (s) {
        case GameState::Null:
            return "1 no connection";
        case GameState::FlServer:
            return "2 login server";
        case GameState::GateInfo:
            return "3 gateway info received";
        case GameState::GateLogin:
            return "4 gateway log-in sent";
        case GameState::Run:
            return "6 running";
    }
    return "?";
}

// Registered as the GameState observer in main. The flush makes each line show up at once even
// when stdout is a pipe or a file, where it would otherwise sit in the buffer.
void printState(GameState::State /*from*/, GameState::State to) {
    std::printf("state %s\n", stateName(to));
    std::fflush(stdout);
}

bool parseLogin(const std::string& text, std::string& ip, uint16_t& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    ip = text.substr(0, colon);
    char* end = nullptr;
    const long p = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (ip.empty() || *end != '\0' || p < 1 || p > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(p);
    return true;
}

// A finite, non-negative number of seconds spanning all of `text`; atof would
// take "abc" as 0 (stop at once) and "nan" as a limit that never comes.
bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // An empty text leaves `end` at the start, and an overflowing one such as 1e999 becomes
    // infinity, which isfinite rejects. `out` is written only on success.
    if (end == text || *end != '\0' || !std::isfinite(v) || v < 0) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string loginAt;
    std::string writable = "writable";
    double seconds = 4.0;
    double timeout = 20.0;
    // 0 stands for "no battle"; the option itself accepts only positive numbers, so the two cannot
    // be confused.
    long battleStage = 0;
    std::string battleData;
    std::string battleInputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool valid = true;
        // rfind with position 0 can match only at the start, so this is a prefix test. The offset
        // used with each option is the length of its prefix, 8 for --login=, and must change
        // together with it.
        if (arg.rfind("--login=", 0) == 0) {
            loginAt = arg.substr(8);
        } else if (arg.rfind("--seconds=", 0) == 0) {
            valid = parseSeconds(arg.c_str() + 10, seconds);
        } else if (arg.rfind("--timeout=", 0) == 0) {
            valid = parseSeconds(arg.c_str() + 10, timeout);
        } else if (arg.rfind("--writable=", 0) == 0) {
            writable = arg.substr(11);
        } else if (arg.rfind("--battle=", 0) == 0) {
            char* end = nullptr;
            battleStage = std::strtol(arg.c_str() + 9, &end, 10);
            // The upper bound keeps the stage inside 31 bits, so the later cast to uint32_t cannot
            // change it.
            valid = *end == '\0' && battleStage > 0 && battleStage <= 0x7FFFFFFF;
        } else if (arg.rfind("--battle-data=", 0) == 0) {
            battleData = arg.substr(14);
        } else if (arg.rfind("--battle-inputs=", 0) == 0) {
            battleInputs = arg.substr(16);
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            valid = false;
        }
        if (!valid) {
            std::fprintf(stderr, "zov_host: bad option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    std::string ip;
    uint16_t port = 0;
    if (!parseLogin(loginAt, ip, port)) {
        std::fprintf(stderr, "zov_host: --login=IP:PORT names the login server\n%s", kUsage);
        return 2;
    }
    // Stays null for a plain log-in run. The frame loop tests this pointer to choose between the
    // battle's end condition and the --seconds limit.
    std::unique_ptr<host::HostBattle> battle;
    if (battleStage != 0) {
        std::string error;
        std::vector<HeadlessBattleDriver::Input> inputs;
        // Data and inputs are read before the session is set up, so a bad folder ends the program
        // with nothing to tear down. With no --battle-data the test stops before loadData can fill
        // `error`, and the empty text then selects the "needs" message.
        if (battleData.empty() || !host::HostBattle::loadData(battleData, error) ||
            (!battleInputs.empty() && !host::HostBattle::readInputs(battleInputs, inputs, error))) {
            std::fprintf(stderr, "zov_host: %s\n%s",
                         error.empty() ? "--battle needs --battle-data=DIR" : error.c_str(), kUsage);
            return 2;
        }
        battle = std::make_unique<host::HostBattle>(static_cast<uint32_t>(battleStage));
        battle->setInputs(std::move(inputs));
    }
    std::printf("zov client %s started at %llu ms\n", ZOV_VERSION,
                static_cast<unsigned long long>(xMstimeGetTime()));

    engine::FileUtils::getInstance()->setWritablePath(writable);
    engine::FileUtils::getInstance()->addSearchPath(ZOV_ASSETS_DIR);  // layouts and pictures
    engine::Director* director = engine::Director::getInstance();
    // Set before the connection is asked for, so that the first state changes are printed too.
    GameState::setObserver(printState);

    // The publisher platform's sign-in, as the fake SDK reports it.
    core::setShowClientVersion(ZOV_VERSION);
    core::setWifiConnect(true);
    gameconfig::instance()->setuuid("desktop-host-device");
    userLogoManager* cache = userLogoManager::instance();
    cache->add_Vn_ThirdPlatdata(3, "host-access-token", "host-pay-token", "host-refresh-token", "host-player",
                                0, "desktop", "host-pf-key", "host-app", "host-app-key", "");
    cache->loadUserData();

    app::installSessionServices();
    app::openLuaModules(engine::LuaEngine::getInstance()->getLuaState());
    CmdHandler* connection = CmdHandler::instance();
    // The server list and the reconnect settings must be in place before reConnectToFlserver is
    // called below.
    connection->setLoginServers({net::LoginServer{1, ip, port}});
    connection->setReconn(FlCmdHandler::Reconn{1, 1, 3});

    UpdateNode* frame = UpdateNode::create();
    GuiManager::instance()->reConnectToFlserver();

    using Clock = std::chrono::steady_clock;
    // The integer division gives 33333 microseconds per frame.
    const auto frameTime = std::chrono::microseconds(1000000 / 30);
    const auto started = Clock::now();
    auto next = started;
    // The observer speaks only on a change, so the state before the first frame is printed here.
    std::printf("state %s\n", stateName(GameState::get()));
    uint64_t beats = 0;
    bool ok = false;
    // The default time point means "not running yet". It is set once and never cleared, so a later
    // loss of the running state does not restart the clock.
    Clock::time_point runningSince{};
    bool recordShown = false;
    // The popup printed last, compared by address only and never dereferenced. It keeps a popup
    // that stays up for many frames from being printed in each of them.
    const Panel* shownPopup = nullptr;
    bool battleStarted = false;
    for (;;) {
        // The step is a fixed thirtieth of a second, whatever time the last frame really took.
        director->mainLoop(1.0f / 30.0f);
        const GameState::State now = GameState::get();
        // Read from the player data itself, as every screen does.
        const SceneMainCharacter* player = getMainCharacter();
        // The player object or its main data may still be null in the early frames, so both are
        // tested on each pass until the record has been printed once.
        if (!recordShown && player != nullptr && player->GetMainData() != nullptr) {
            recordShown = true;
            std::printf("main record in SceneMainCharacter: name %s, level %u, money %u, vip %u\n",
                        player->GetMainData()->nameText().c_str(), player->getUserLevel(),
                        player->getUserMoney(), player->getUserVipLevel());
        }
        const RoleLevelUp* popup = RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer());
        if (popup != nullptr && popup != shownPopup && player != nullptr) {
            shownPopup = popup;
            std::printf("level-up popup RoleLevelUp: level %u -> %u; SceneMainCharacter keeps level %u\n",
                        popup->getOldLevel(), popup->getNewLevel(), player->getUserLevel());
        }
        if (now == GameState::Run && runningSince == Clock::time_point{}) {
            runningSince = Clock::now();
        }
        // The 2/3 answers handed to the socket, not stamp changes: the time command's
        // own confirmation before state 6 renews the stamp but sends nothing.
        const uint64_t answers = GameTime::instance()->heartbeatAnswers();
        // Prints the running total, so two answers within one frame give one line. The stored
        // count also decides the result of a plain run.
        if (answers != beats) {
            beats = answers;
            std::printf("heartbeat answered (%llu)\n", static_cast<unsigned long long>(beats));
        }
        // With a battle the --seconds limit no longer applies. --timeout is used twice: with the
        // default of 20, up to 20 seconds to reach the running state, then up to 20 more, counted
        // from that moment, for the battle.
        if (battle && runningSince != Clock::time_point{}) {
            if (!battleStarted) {
                battleStarted = true;
                std::printf("battle: entering stage %ld\n", battleStage);
                if (!battle->start()) {
                    std::printf("battle: the session refused the stage entry\n");
                    break;
                }
            }
            battle->step();
            const host::HostBattle::Phase phase = battle->phase();
            if (phase == host::HostBattle::Phase::Answered || phase == host::HostBattle::Phase::Failed ||
                Clock::now() - runningSince >= std::chrono::duration<double>(timeout)) {
                // The report is printed for a failure and a timeout as well, but only an answered
                // result counts as success.
                for (const std::string& line : battle->report()) {
                    std::printf("%s\n", line.c_str());
                }
                ok = phase == host::HostBattle::Phase::Answered;
                break;
            }
        } else if (runningSince != Clock::time_point{} &&
                   Clock::now() - runningSince >= std::chrono::duration<double>(seconds)) {
            // Running for the whole time is not enough: the session must still be in the running
            // state at the end and have answered at least one heartbeat.
            ok = gameconfig::instance()->getIsGameRun() && now == GameState::Run && beats > 0;
            break;
        }
        if (runningSince == Clock::time_point{} &&
            Clock::now() - started >= std::chrono::duration<double>(timeout)) {
            std::printf("no running state within %.0f s\n", timeout);
            break;
        }
        // The deadline moves by a fixed step, not from the current time. A 50 ms frame overruns
        // its deadline by about 17 ms, sleep_until returns at once, and the following waits shrink
        // until the average is back at 30 frames per second.
        next += frameTime;
        std::this_thread::sleep_until(next);
    }

    // The driver holds the battle scene, which the teardown deletes.
    const bool battleRan = battle != nullptr;
    battle.reset();
    std::printf("ending the session\n");
    // What was counted is written before the link closes.
    for (int i = 0; i < 200 && connection->send_queue_read_reday(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The link is closed before the worker thread and the handler go, and `connection` must not be
    // used after CmdHandler::destroy. The observer is removed last, so state changes during the
    // teardown are still printed.
    connection->exitConnect();
    Zov::WorkerThread::destroy();
    frame->release();
    CmdHandler::destroy();
    app::releaseGameData();
    app::releaseAnimateNodes();
    GameState::setObserver(nullptr);
    if (battleRan) {
        std::printf(ok ? "battle done: the result was answered\n"
                       : "battle failed: the result was not answered\n");
    } else if (ok) {
        // Without a battle, the loop can end after reaching the running state only through the
        // --seconds limit, so the time named in the heartbeat message below really passed.
        std::printf("log-in road done: running with %llu heartbeat answer(s)\n",
                    static_cast<unsigned long long>(beats));
    } else if (runningSince != Clock::time_point{} && beats == 0) {
        std::printf("log-in road failed: no heartbeat answer written in %.0f s of running\n", seconds);
    } else {
        std::printf("log-in road failed\n");
    }
    return ok ? 0 : 1;
}
