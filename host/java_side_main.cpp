// The client's main job on the desktop: plays the phone's Java side around the
// library (DesktopHost) and runs its frames: the launch, the start-up scene
// with the update download, the login screen, the session. It prints each
// scene change, each connection state and every heartbeat answer; the
// teardown prints its own steps. Options of the form --NAME=VALUE are the
// job's own, the others the Java side's (DesktopHost::usage):
//
//   --resources=DIR   the packaged files (DIR/data is the base directory)
//   --private=DIR     the application's private folder: DIR/files/ is the
//                     writable folder at launch and the sample publisher key
//                     file is written to DIR/publisher.keys before it
//   --update=URL      the update server ("http://127.0.0.1:PORT")
//   --battle=STAGE [--battle-inputs=FILE] [--battle-timeout=S]
//                     once running, enter the stage, play its battle headless
//                     (auto mode unless FILE gives the rounds), print the
//                     result and the server's answer, then end the run
//
// The run succeeds when no step timed out and, unless the script asked for
// no session, the game ran and answered the heartbeat (with --battle: the
// result was answered).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CmdHandler.h"
#include "DesktopHost.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HostBattle.h"
#include "HttpDownloadService.h"
#include "Trace.h"
#include "ZovUtil.h"
#include "engine/files/FileUtils.h"

namespace {

const char* const kName = "zov_java_host";
const char* const kJobUsage =
    "the main job's options:\n"
    "  --resources=DIR     the packaged files (DIR/data is the base directory)\n"
    "  --private=DIR       the application's private folder (the writable folder at launch)\n"
    "  --update=URL        the update server, http://127.0.0.1:PORT\n"
    "  --battle=STAGE      once running, enter the stage and play its battle\n"
    "  --battle-inputs=FILE    the player's rounds (default: auto mode)\n"
    "  --battle-timeout=S      seconds the battle may take once running (default 20)\n";

// The sample key file: the two publisher keys the launch reads. Sample
// values, not secrets of any real service.
const char* const kSampleKeys =
    "platform_app_key=desktop-sample-platform-key\n"
    "chat_app_key=desktop-sample-chat-key\n";

void printTrace(const char* text) {
    std::printf("%s\n", text);
}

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

void printState(GameState::State /*from*/, GameState::State to) {
    std::printf("state %s\n", stateName(to));
    std::fflush(stdout);
}

struct JobOptions {
    std::string resources;
    std::string privateDir;
    std::string update;
    long battleStage = 0;
    std::string battleInputs;
    double battleTimeout = 20.0;
};

bool takeJobOption(const std::string& arg, JobOptions* job, std::string* error) {
    const size_t eq = arg.find('=');
    const std::string key = arg.substr(0, eq);
    const std::string value = arg.substr(eq + 1);
    if (key == "--resources") {
        job->resources = value;
    } else if (key == "--private") {
        job->privateDir = value;
    } else if (key == "--update") {
        if (value.rfind("http://", 0) != 0) {
            *error = "--update takes http://HOST:PORT";
            return false;
        }
        job->update = value;
    } else if (key == "--battle") {
        char* end = nullptr;
        job->battleStage = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || job->battleStage <= 0 || job->battleStage > 0x7FFFFFFF) {
            *error = "--battle takes a stage number";
            return false;
        }
    } else if (key == "--battle-inputs") {
        job->battleInputs = value;
    } else if (key == "--battle-timeout") {
        char* end = nullptr;
        job->battleTimeout = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !std::isfinite(job->battleTimeout) || job->battleTimeout <= 0) {
            *error = "--battle-timeout takes a number of seconds above 0";
            return false;
        }
    } else {
        *error = "unknown option " + arg;
        return false;
    }
    return true;
}

// The launch reads the key file from the folder holding the writable one, out
// of reach of the update download, which writes only below the writable one.
const char* const kKeyFile = "publisher.keys";
const char* const kWritableFolder = "files/";

bool writeKeyFile(const std::string& privateDir) {
    const std::filesystem::path path = std::filesystem::path(privateDir) / kKeyFile;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(privateDir) / kWritableFolder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kSampleKeys;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    JobOptions job;
    std::vector<char*> hostArgs{argv[0]};
    std::string error;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            if (!takeJobOption(arg, &job, &error)) {
                std::fprintf(stderr, "%s: %s\n%s%s", kName, error.c_str(),
                             host::DesktopHost::usage(kName).c_str(), kJobUsage);
                return 2;
            }
        } else {
            hostArgs.push_back(argv[i]);
        }
    }
    host::DesktopHost::Options options;
    options.versionName = ZOV_VERSION;
    if (!host::DesktopHost::parseArgs(static_cast<int>(hostArgs.size()), hostArgs.data(), &options, &error)) {
        std::fprintf(stderr, "%s: %s\n%s%s", kName, error.c_str(), host::DesktopHost::usage(kName).c_str(),
                     kJobUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", host::DesktopHost::usage(kName).c_str(), kJobUsage);
        return 0;
    }
    std::unique_ptr<host::HostBattle> battle;
    if (job.battleStage != 0) {
        std::vector<HeadlessBattleDriver::Input> inputs;
        if (!job.battleInputs.empty() && !host::HostBattle::readInputs(job.battleInputs, inputs, error)) {
            std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
            return 2;
        }
        battle = std::make_unique<host::HostBattle>(static_cast<uint32_t>(job.battleStage));
        battle->setInputs(std::move(inputs));
    }

    // Line by line, so the lines keep their order with the engine's log on stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Zov::setTraceSink(&printTrace);
    std::printf("zov client %s started at %llu ms\n", ZOV_VERSION,
                static_cast<unsigned long long>(xMstimeGetTime()));
    std::fflush(stdout);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!job.resources.empty()) {
        files->setResourcePath(job.resources);
    }
    if (!job.privateDir.empty()) {
        files->setWritablePath(job.privateDir + "/" + kWritableFolder);
        if (!writeKeyFile(job.privateDir)) {
            std::fprintf(stderr, "%s: cannot write the key file in %s\n", kName, job.privateDir.c_str());
            return 1;
        }
    }
    GameState::setObserver(printState);

    if (!job.update.empty()) {
        options.afterInit = [&job] {
            // The launch made the service; it asks nothing before the start-up scene's entry.
            Zov::HttpDownloadService::instance()->setEndpoints({job.update + "/jadri/getzov/getzov.php",
                                                                job.update + "/jadri/getzov/getzov.php",
                                                                job.update + "/jadri/getzov/getcrc.php"});
        };
    }
    options.sceneName = [] {
        return GuiManager::exists() ? GuiManager::instance()->getCurSceneName() : std::string();
    };
    uint64_t beats = 0;
    bool ran = false;
    bool battleStarted = false;
    bool battleAnswered = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point runningSince{};
    options.afterFrame = [&] {
        if (GameState::get() == GameState::Run && !ran) {
            ran = true;
            runningSince = Clock::now();
        }
        // The 2/3 answers handed to the socket, not stamp changes.
        if (GameTime::exists()) {
            const uint64_t answers = GameTime::instance()->heartbeatAnswers();
            if (answers != beats) {
                beats = answers;
                std::printf("heartbeat answered (%llu)\n", static_cast<unsigned long long>(beats));
            }
        }
        if (!battle || !ran) {
            return;
        }
        if (!battleStarted) {
            battleStarted = true;
            std::printf("battle: entering stage %ld\n", job.battleStage);
            if (!battle->start()) {
                std::printf("battle: the session refused the stage entry\n");
                battle.reset();
                host::DesktopHost::requestStop();
                return;
            }
        }
        battle->step();
        const host::HostBattle::Phase phase = battle->phase();
        if (phase == host::HostBattle::Phase::Answered || phase == host::HostBattle::Phase::Failed ||
            Clock::now() - runningSince >= std::chrono::duration<double>(job.battleTimeout)) {
            for (const std::string& line : battle->report()) {
                std::printf("%s\n", line.c_str());
            }
            battleAnswered = phase == host::HostBattle::Phase::Answered;
            battle.reset();  // the driver holds the battle scene, which the teardown deletes
            host::DesktopHost::requestStop();
        }
    };
    options.beforeDestroy = [&] {
        // What was counted is written before the teardown closes the link.
        if (CmdHandler::exists()) {
            for (int i = 0; i < 200 && CmdHandler::instance()->send_queue_read_reday(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        std::printf("ending the session\n");
        std::fflush(stdout);
    };

    host::DesktopHost::installSignalHandlers();
    host::DesktopHost::Outcome outcome = host::DesktopHost(options).run();
    GameState::setObserver(nullptr);
    for (const std::string& call : outcome.javaCalls) {
        std::printf("java call: %s\n", call.c_str());
    }
    std::printf("zov client stopped after %ld frames (%s)\n", outcome.frames, outcome.reason.c_str());
    bool ok = outcome.failure.empty();
    if (!ok) {
        std::printf("run failed: %s\n", outcome.failure.c_str());
    } else if (job.battleStage != 0) {
        ok = battleAnswered;
        std::printf(ok ? "battle done: the result was answered\n"
                       : "battle failed: the result was not answered\n");
    } else if (ran) {
        ok = beats > 0;
        if (ok) {
            std::printf("log-in road done: running with %llu heartbeat answer(s)\n",
                        static_cast<unsigned long long>(beats));
        } else {
            std::printf("log-in road failed: no heartbeat answer written while running\n");
        }
    }
    Zov::setTraceSink(nullptr);
    return ok ? 0 : 1;
}
