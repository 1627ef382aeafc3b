#pragma once
// Shared pieces of the battle view tests: stage 101 of the round tests (its
// 5 x 5 areas shown on a 5 x 5 battle field) played on the engine's virtual
// clock, its battle scene made by the panel registry's switch to
// "gameMapScene", the battle controller driven by the director's scheduler
// as the shell's frame driver does, the battle's fixture layouts (the
// units' bodies among them; tests/fixtures/battle, written by the layout
// fixture tool), and recording unit views on its unit layer
// (RecordingBattleViews.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "GDController.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "RecordingBattleViews.h"
#include "RoundTestSupport.h"
#include "ShellUiServices.h"
#include "engine/director/Scheduler.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace BattleViewTest {

// Stage 101 with its map rows; its areas are 5 x 5, and so is its field.
inline void loadStageTables(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> texts = {
        {"unitdata", RoundTest::kUnits},
        {"mapdata",
         "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleArea: 5 }"
         "datas { tbxid: 110 id: 110 areaId: '[1001]' FuBen_type: 10 BattleArea: 5 }"
         "datas { tbxid: 105 id: 105 areaId: '[1001]' FuBen_type: 5 BattleArea: 5 }"},
        {"areadata", RoundTest::kAreas}};
    for (auto& [name, text] : extra) {
        texts[name] += text;
    }
    BattleTest::loadTables(texts);
}

// The engine, the panel registry with the shell's services, the animation
// nodes reading layouts from a temp directory, and the battle controller
// stepped by the director's scheduler.
class ViewFixture : public EngineTestFixture {
  protected:
    struct Run {
        std::string name;  // the record's class name
        double clock;      // queueTime() when it ran
        double realTime;   // the director's time
    };

    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::EngineLog::setSink([this](const std::string& line) {
            m_log.push_back(line);
            static const std::string kRun = "ActionQueue:";
            if (line.compare(0, kRun.size(), kRun) == 0) {
                runs.push_back(Run{line.substr(kRun.size()), _queueTime, m_director->getTotalTime()});
            }
        });
        m_director->setAnimationInterval(1.0 / 30.0);
        // A test's own layouts first, then the fixture table's.
        engine::FileUtils::getInstance()->addSearchPath(_layouts.path());
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");
        // A suite's recordings come first: the first maker of a name wins.
        ui::PanelMakers& makers = GuiManager::instance()->panelMakers();
        addRecordings(makers);
        if (makers.size() != 0) {
            app::addAllPanelMakers(makers);
        }
        app::installUiServices();
        BattleControl::destroy();
        GDController::destroy();
        loadStageTables();
        _driver = engine::Node::create();
        _driver->retain();
        m_director->getScheduler()->scheduleUpdate(_driver, 0, false, [this](float dt) {
            BattleControl* battle = BattleControl::instance();
            if (battle->getInBattle()) {
                _queueTime += dt;  // what the controller's update hands its queue
            }
            battle->update(dt);
        });
    }

    void TearDown() override {
        m_director->getScheduler()->unscheduleUpdate(_driver);
        _driver->release();
        if (BattleControl::exists()) {
            BattleControl::instance()->clearWhenNetError();
        }
        BattleControl::destroy();
        GDController::destroy();
        app::releaseAnimateNodes();
        GuiManager::destroy();
        gameconfig::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }

    // Registers a suite's recording panels (ZovTest::addRecording).
    virtual void addRecordings(ui::PanelMakers& /*makers*/) {}

    static BattleControl* control() { return BattleControl::instance(); }

    // The action queue's time: the sum of the frame times the driver handed
    // the controller while it was in battle, which are the queue's.
    double queueTime() const { return _queueTime; }

    // The scene "gameMapScene" on screen with its battle scene, map 101
    // loaded into it.
    BattleScene* enterBattleView(int mapId = 101) {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        m_director->mainLoop(0.0f);
        control()->enterBattleScene(mapId);
        return control()->getBattleScene();
    }

    // The rules' battle of a map built from stage 101's map data and started.
    GameScene* startBattle(uint32_t mapId = 101) {
        control()->createSceneMap(mapId);
        GameScene* scene = control()->getGameScene();
        scene->getPlayerCharacters().clearData();
        scene->initWithMapData(RoundTest::stage(mapId));
        control()->gameStart();
        return scene;
    }

    // The locks the controller's queue holds, as it writes them
    // (showAllLockInfo).
    std::vector<std::string> heldLocks() {
        const size_t from = m_log.size();
        control()->getActionQueue().showAllLockInfo();
        return std::vector<std::string>(m_log.begin() + static_cast<std::ptrdiff_t>(from), m_log.end());
    }

    // A recording view on the battle scene's unit layer.
    BattleTest::RecordingUnit* addUnit(int unitId, int kind) {
        auto* unit = BattleTest::makeUnit<BattleTest::RecordingUnit>(2001, unitId, kind);
        control()->getBattleScene()->getOrderLayer(BattleScene::kUnitLayer)->addChild(unit, 0, unitId);
        return unit;
    }

    // Frames until the queue has nothing left to run or hold.
    void drain(double maxSeconds = 10.0) {
        const double frame = m_director->getAnimationInterval();
        m_director->advance(frame);  // what was pushed since the last frame joins the queue
        GameActionQueue& queue = control()->getActionQueue();
        for (double t = 0; t < maxSeconds && (!queue.isAcionEmpty() || queue.checkActionLock()); t += frame) {
            m_director->advance(frame);
        }
    }

    void writeLayout(const std::string& name, const std::string& text) {
        const std::string file = _layouts.path() + "layout/" + name + ".ccbi";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << text;
    }

    std::vector<Run> runs;
    RoundTest::StageFiles _files;
    TempDir _layouts;
    engine::Node* _driver = nullptr;
    double _queueTime = 0.0;
};

}  // namespace BattleViewTest
