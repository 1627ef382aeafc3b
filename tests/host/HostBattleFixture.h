#pragma once
// A battle over 127.0.0.1 with the real servers: the client logged in as on
// the login road, the gateway in its battle mode on a fixture stage, the
// battle fixture's tables and area files loaded once for both, the battle's
// scripts in the client's Lua engine with the game's bindings (the gateway
// reads its own from the fixture folder), and an injected battle clock. The
// client's frames and the gateway's replays read the same tables and files,
// so they take turns under one lock.
#include <google/protobuf/text_format.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "BattleClock.h"
#include "BattleControl.h"
#include "BattleMode.h"
#include "Classes/net/LoginRoadFixture.h"
#include "GameScene.h"
#include "HostBattle.h"
#include "LuaModules.h"
#include "NetErrorManager.h"
#include "engine/files/FileUtils.h"
#include "engine/lua/LuaEngine.h"

class HostBattleTest : public LoginRoadTest {
  protected:
    class TestClock : public BattleClock {
      public:
        time_point now() const override {
            std::lock_guard<std::mutex> lock(_mutex);
            return _at;
        }
        void advance(std::chrono::milliseconds by) {
            std::lock_guard<std::mutex> lock(_mutex);
            _at += by;
        }

      private:
        mutable std::mutex _mutex;
        time_point _at = time_point(std::chrono::seconds(1700000000));
    };

    static void SetUpTestSuite() {
        LoginRoadTest::SetUpTestSuite();
        std::string error;
        ASSERT_TRUE(host::HostBattle::loadData(ZOV_BATTLE_DATA, error)) << error;
        // The client requires script/guide.lua through the engine's files;
        // its bosses' hooks reach the battle through the game's bindings.
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_DATA) + "/data");
        app::openLuaModules(engine::LuaEngine::getInstance()->getLuaState());
    }

    template <class Map = msg::RefreshMapData>
    static Map stage(const std::string& file) {
        std::ifstream in(std::string(ZOV_BATTLE_DATA) + "/" + file);
        std::ostringstream text;
        text << in.rdbuf();
        Map map;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &map)) << file;
        return map;
    }
    static msg::RefreshPvpMapData pvpStage(const std::string& file) {
        return stage<msg::RefreshPvpMapData>(file);
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        BattleControl::instance()->setBattleClock(&_clock);
        useBattle(loopservers::BattleSettings(), stage("stage101.txt"));
    }

    void TearDown() override {
        _gateway->setResponder(nullptr);
        _battle.reset();
        BattleControl* control = BattleControl::instance();
        control->clearWhenNetError();
        control->setActionSink(nullptr);
        control->setBattleClock(nullptr);
        NetErrorManager::instance()->clearData();
        LoginRoadTest::TearDown();
    }

    // The gateway's battle mode for the next commands; its scripts come from
    // the fixture folder unless the settings name another.
    template <class Map>
    void useBattle(const loopservers::BattleSettings& settings, const Map& map) {
        _gateway->setResponder(nullptr);
        // The gateway's thread may still be inside the last one's answer.
        if (_mode) {
            _earlierModes.push_back(std::move(_mode));
        }
        loopservers::BattleSettings withData = settings;
        if (withData.dataDir.empty()) {
            withData.dataDir = ZOV_BATTLE_DATA;
        }
        _mode = std::make_unique<loopservers::BattleMode>(withData);
        if constexpr (std::is_same_v<Map, msg::RefreshPvpMapData>) {
            _mode->setPvpMap(map);
        } else {
            _mode->setMap(map);
        }
        _mode->setReplayLock(&_world);
        _gateway->setResponder(_mode.get());
    }

    void logInRunning() {
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
    }

    // One frame of the client and a step of the battle, under the lock.
    void battleFrame() {
        std::lock_guard<std::mutex> lock(_world);
        frame();
        if (_battle) {
            _battle->step();
        }
    }
    bool pumpBattle(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            battleFrame();
            if (done()) {
                return true;
            }
            usleep(500);
        }
        return false;
    }
    void pumpBattleFor(int ms) {
        pumpBattle([] { return false; }, ms);
    }

    // Enters the stage and plays until the battle reaches the phase.
    bool play(uint32_t stageId, host::HostBattle::Phase until,
              std::vector<HeadlessBattleDriver::Input> inputs = {}) {
        _battle = std::make_unique<host::HostBattle>(stageId);
        _battle->setInputs(std::move(inputs));
        {
            std::lock_guard<std::mutex> lock(_world);
            if (!_battle->start()) {
                return false;
            }
        }
        return pumpBattle([this, until] { return _battle->phase() == until; });
    }

    // The battle left the screen: the next map builds a new one.
    void leaveBattle() {
        _battle.reset();
        BattleControl::instance()->deleteGameScene();
    }

    // Protobuf messages of the type the gateway received, in arrival order.
    size_t received(const std::string& type) const { return _gateway->protoMessages(type).size(); }
    // The positions of the commands (by id or 2134 type) in what the gateway received.
    std::vector<std::string> receivedOrder() const {
        std::vector<std::string> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            const std::string type = loopservers::protoTypeOf(r.body);
            out.push_back(type.empty() ? std::to_string(loopservers::commandId(r.body)) : type);
        }
        return out;
    }

    // Moves the battle clock on by steps, a frame after each.
    void advanceClock(int steps, std::chrono::milliseconds each) {
        for (int i = 0; i < steps; ++i) {
            _clock.advance(each);
            battleFrame();
        }
    }

    std::mutex _world;
    TestClock _clock;
    std::unique_ptr<loopservers::BattleMode> _mode;
    std::vector<std::unique_ptr<loopservers::BattleMode>> _earlierModes;
    std::unique_ptr<host::HostBattle> _battle;
};
