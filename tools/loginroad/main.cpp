// zov_loopservers: runs the loopback login server and gateway until SIGINT or
// SIGTERM. Settings come from --config=FILE and --key=value flags (see
// LoopServers.h; the battle mode's in BattleMode.h, flags only); --ports-file=FILE receives "login=PORT" and
// "gateway=PORT" once both listen. --world=DIR sends a player's world once the log-in is answered and answers
// the client's later requests from it (World.h; its ids checked against the table texts of
// --world-tables=DIR, by default "tables" beside DIR; its "set" entries are settings the flags win over); a
// world that does not read stops the program before it listens. Every game command the client sends on the
// running link is printed with what was sent back
// ("gateway: received ..."); the world's line-ups answer the line-up requests (LineUpMode.h), its cards
// their level-up figures and assistants (WorldCards.h). On stopping it prints "gateway: N heartbeat answer(s)
// received". Neither server prints a key, token or password.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BattleMode.h"
#include "LineUpMode.h"
#include "LoopServers.h"
#include "World.h"
#include "WorldCards.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// What the command line asks for.
struct Args {
    loopservers::Config config;
    loopservers::BattleSettings battle;
    std::string portsFile;
    std::string worldDir;
    std::string worldTables;
    // The servers' settings as given (a config file as "config"), in order,
    // laid again over the world's own.
    std::vector<std::pair<std::string, std::string>> settings;
};

// False (with the complaint printed) when an argument is not one the program takes.
bool readArgs(int argc, char** argv, Args& args) {
    std::string error;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 || arg.find('=') == std::string::npos) {
            std::fprintf(stderr,
                         "usage: zov_loopservers [--config=FILE] [--ports-file=FILE] [--world=DIR "
                         "[--world-tables=DIR]] [--key=value ...]\n");
            return false;
        }
        const size_t eq = arg.find('=');
        const std::string key = arg.substr(2, eq - 2);
        const std::string value = arg.substr(eq + 1);
        bool ok = true;
        if (key == "config") {
            ok = loopservers::loadConfigFile(args.config, value, error);
            args.settings.emplace_back(key, value);
        } else if (key == "ports-file") {
            args.portsFile = value;
        } else if (key == "world") {
            args.worldDir = value;
        } else if (key == "world-tables") {
            args.worldTables = value;
        } else if (loopservers::isBattleSetting(key)) {
            ok = loopservers::applyBattleSetting(args.battle, key, value, error);
        } else {
            ok = loopservers::applySetting(args.config, key, value, error);
            args.settings.emplace_back(key, value);
        }
        if (!ok) {
            std::fprintf(stderr, "zov_loopservers: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

std::string worldTablesOf(const Args& args) {
    return args.worldTables.empty() ? loopservers::defaultWorldTables(args.worldDir) : args.worldTables;
}

// The world's commands after the log-in and its answers, into the config; false
// (with the complaint printed) when the world does not read.
bool addWorld(Args& args) {
    loopservers::Config& config = args.config;
    if (args.worldDir.empty()) {
        if (!args.worldTables.empty()) {
            std::fprintf(stderr, "zov_loopservers: --world-tables needs --world\n");
            return false;
        }
        return true;
    }
    // Read whole before anything listens: a client is never half-fed.
    loopservers::World world;
    std::string error;
    if (!loopservers::loadWorld(args.worldDir, worldTablesOf(args), world, error)) {
        std::fprintf(stderr, "zov_loopservers: %s\n", error.c_str());
        return false;
    }
    // The world's settings first, the command line's over them.
    if (!world.settings.empty() && !loopservers::settingsOverWorld(world, args.settings, config, error)) {
        std::fprintf(stderr, "zov_loopservers: %s\n", error.c_str());
        return false;
    }
    for (const auto& setting : world.settings) {
        std::printf("gateway: world sets %s=%s\n", setting.first.c_str(), setting.second.c_str());
    }
    for (size_t i = 0; i < world.push.size(); ++i) {
        // A battle's own progress stands in for the world's dungeon progress: never both.
        if (!args.battle.mapFile.empty() && !args.battle.progressFile.empty() &&
            world.pushDungeonProgress.count(i) != 0) {
            continue;
        }
        if (world.pushFirstLogInOnly.count(i) != 0) {
            config.pushFirstLogInOnly.insert(config.push.size());
        }
        config.push.push_back(world.push[i]);
    }
    config.pushAtLogIn.insert(config.pushAtLogIn.end(), world.pushAtLogIn.begin(), world.pushAtLogIn.end());
    config.scripts.insert(config.scripts.end(), world.scripts.begin(), world.scripts.end());
    std::printf("gateway: world %s: %zu command(s) after the log-in, %zu answer(s)\n", args.worldDir.c_str(),
                world.push.size(), world.scripts.size());
    for (const std::string& line : world.contents) {
        std::printf("gateway: world: %s\n", line.c_str());
    }
    return true;
}

// The battle mode's stages' progress, first among the pushes at log-in.
void pushBattleProgress(loopservers::Config& config, const loopservers::BattleMode& battleMode) {
    config.push.insert(config.push.begin(), battleMode.logInCommand());
    std::set<size_t> shifted;
    for (size_t i : config.pushFirstLogInOnly) {
        shifted.insert(i + 1);
    }
    config.pushFirstLogInOnly = shifted;
}

void writePortsFile(const std::string& path, const loopservers::LoginServer& login,
                    const loopservers::Gateway& gateway) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp);
        out << "login=" << login.port() << "\ngateway=" << gateway.port() << "\n";
    }
    std::rename(temp.c_str(), path.c_str());
}

// Prints the exchanges from `shown` on, and moves it past them.
void showExchanges(const loopservers::Gateway& gateway, size_t& shown) {
    const std::vector<loopservers::Exchange> exchanges = gateway.exchanges();
    for (; shown < exchanges.size(); ++shown) {
        const loopservers::Exchange& e = exchanges[shown];
        std::string answer;
        for (const loopservers::Bytes& reply : e.replies) {
            answer += (answer.empty() ? "" : ", ") + loopservers::describeBody(reply);
        }
        std::printf("gateway: received %s (%zu bytes) on connection %d; %s\n",
                    loopservers::describeBody(e.request).c_str(), e.request.size(), e.connection,
                    answer.empty() ? "no answer" : ("answered " + answer).c_str());
        std::fflush(stdout);
    }
}

// Prints the battle mode's notes from `shown` on, and moves it past them.
void showNotes(const loopservers::BattleMode& battleMode, size_t& shown) {
    const std::vector<std::string> notes = battleMode.notes();
    for (; shown < notes.size(); ++shown) {
        std::printf("gateway battle: %s\n", notes[shown].c_str());
        std::fflush(stdout);
    }
}

// Prints the heartbeat answers' count when it moved from `seen`.
void showHeartbeats(const loopservers::Gateway& gateway, size_t& seen) {
    const size_t answers = gateway.heartbeatAnswers();
    if (answers != seen) {
        seen = answers;
        std::printf("gateway: heartbeat answered (%zu)\n", answers);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!readArgs(argc, argv, args) || !addWorld(args)) {
        return 2;
    }
    loopservers::Config& config = args.config;
    loopservers::BattleSettings& battle = args.battle;
    std::string error;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    // The battle mode, when a map is given (the battle map, or an arena's or
    // season's map alone): its stages' progress goes out at log-in, unless
    // the world's own dungeon progress does, or no battle map was given.
    battle.level = config.level;
    battle.stamina = config.strength;
    battle.money = config.money;
    loopservers::BattleMode battleMode(battle);
    const bool withBattle =
        !battle.mapFile.empty() || !battle.arenaMapFiles.empty() || !battle.seasonMapFile.empty();
    if (withBattle) {
        if (!battleMode.load(error)) {
            std::fprintf(stderr, "zov_loopservers: %s\n", error.c_str());
            return 2;
        }
        if (!battle.mapFile.empty() && (args.worldDir.empty() || !battle.progressFile.empty())) {
            pushBattleProgress(config, battleMode);
        }
    }
    loopservers::Gateway gateway(config);
    loopservers::Responder* battleResponder = withBattle ? &battleMode : nullptr;
    // The world's own cards answer their level-up figures and assistants,
    // before the battle mode.
    loopservers::WorldCards worldCards(battleResponder);
    if (!args.worldDir.empty()) {
        if (!worldCards.load(args.worldDir, worldTablesOf(args), config.level, error)) {
            std::fprintf(stderr, "zov_loopservers: %s\n", error.c_str());
            return 2;
        }
        battleResponder = &worldCards;
    }
    // The line-ups of the world, when it has them, before the rest.
    card::TeamInfo worldTeams;
    const bool withLineUps = loopservers::LineUpMode::teamsFromBodies(config.push, worldTeams);
    loopservers::LineUpMode lineUps(worldTeams, battleResponder);
    if (withLineUps) {
        gateway.setResponder(&lineUps);
    } else if (battleResponder != nullptr) {
        gateway.setResponder(battleResponder);
    }
    loopservers::LoginServer login(config, gateway.port());
    if (!gateway.ok() || !login.ok()) {
        std::fprintf(stderr, "zov_loopservers: cannot listen on 127.0.0.1\n");
        return 1;
    }
    gateway.start();
    login.start();
    std::printf("loopback login server on 127.0.0.1:%u, gateway on 127.0.0.1:%u\n", login.port(),
                gateway.port());
    std::fflush(stdout);
    if (!args.portsFile.empty()) {
        writePortsFile(args.portsFile, login, gateway);
    }
    size_t seen = 0;
    size_t notesShown = 0;
    size_t exchangesShown = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        showExchanges(gateway, exchangesShown);
        showNotes(battleMode, notesShown);
        showHeartbeats(gateway, seen);
    }
    login.stop();
    gateway.stop();
    std::printf("loopback servers stopped: login %d connection(s), gateway %d\n", login.connections(),
                gateway.connections());
    // The line ./scripts/run compares with the client's own count.
    std::printf("gateway: %zu heartbeat answer(s) received\n", gateway.heartbeatAnswers());
    return 0;
}
