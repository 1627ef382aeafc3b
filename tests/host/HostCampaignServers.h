#pragma once
// The servers around one run of the host binary on a copy of the sample set:
// the login server, the gateway in its battle mode over the sample world
// without its own dungeon progress (the run's progress file stands in for
// it), the update server and the installed files. A test fixture takes it
// beside its gtest base and stops it in TearDown.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "LoopServers.h"
#include "UpdateServer.h"
#include "World.h"
#include "support/TempDir.h"

class HostCampaignServers {
  protected:
    // Starts them with the battle mode on these settings (their data folder,
    // level and stamina filled in here); `withProgress` reads the settings'
    // progress file too.
    void startServers(loopservers::BattleSettings settings, bool withProgress) {
        namespace fs = std::filesystem;
        std::string error;
        config.heartbeatMs = 700;
        config.mapScreen = true;
        ASSERT_TRUE(loopservers::applySetting(config, "strength", "48", error)) << error;
        const std::string world = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
        loopservers::World read;
        ASSERT_TRUE(loopservers::loadWorld(world, loopservers::defaultWorldTables(world), read, error))
            << error;
        settings.dataDir = ZOV_SAMPLE_ROOT;
        settings.level = config.level;
        settings.stamina = config.strength;
        mode = std::make_unique<loopservers::BattleMode>(settings);
        ASSERT_TRUE(mode->load(error)) << error;
        if (withProgress) {
            ASSERT_TRUE(mode->loadProgress(error)) << error;
        }
        config.push.push_back(mode->logInCommand());
        for (size_t i = 0; i < read.push.size(); ++i) {
            if (read.pushDungeonProgress.count(i) == 0) {
                if (read.pushFirstLogInOnly.count(i) != 0) {
                    config.pushFirstLogInOnly.insert(config.push.size());
                }
                config.push.push_back(read.push[i]);
            }
        }
        config.scripts = read.scripts;
        gateway = std::make_unique<loopservers::Gateway>(config);
        gateway->setResponder(mode.get());
        login = std::make_unique<loopservers::LoginServer>(config, gateway->port());
        ASSERT_TRUE(gateway->ok() && login->ok());
        gateway->start();
        login->start();
        installed = fs::path(dir.path()) / "res";
        fs::create_directories(installed / "data");
        fs::copy(fs::path(ZOV_SAMPLE_ROOT) / "data", installed / "data", fs::copy_options::recursive);
        options.installedDir = (installed / "data").string();
        options.changedName = "main.lua";
        options.changedPath = std::string(ZOV_SOURCE_DIR) + "/assets/sample/update/main.lua";
        options.loginServers = {{1, login->port()}};
        ASSERT_TRUE(update.start(options, &error)) << error;
    }

    void stopServers() {
        update.stop();
        if (login) {
            login->stop();
        }
        if (gateway) {
            gateway->setResponder(nullptr);
            gateway->stop();
        }
    }

    // Runs the command line; its output, and its exit status in `status` (-1
    // when it did not exit).
    static std::string runCommand(const std::string& command, int* status) {
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "popen";
            return {};
        }
        std::string text;
        char buf[4096];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            text.append(buf, n);
        }
        const int raw = pclose(pipe);
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return text;
    }

    // The exchanges of the requests `match` picks, in arrival order.
    template <class Match>
    std::vector<loopservers::Exchange> exchangesOf(Match match) const {
        std::vector<loopservers::Exchange> found;
        for (const loopservers::Exchange& e : gateway->exchanges()) {
            if (match(e.request)) {
                found.push_back(e);
            }
        }
        return found;
    }

    TempDir dir;
    std::filesystem::path installed;
    loopservers::Config config;
    std::unique_ptr<loopservers::BattleMode> mode;
    std::unique_ptr<loopservers::Gateway> gateway;
    std::unique_ptr<loopservers::LoginServer> login;
    updateserver::Options options;
    updateserver::UpdateServer update;
};
