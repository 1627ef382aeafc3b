#pragma once
// Shared pieces of the battle view tests: unit views and a battle scene that
// keep what is asked of them, and stage 101 of the round tests (its 5 x 5
// areas shown on a 5 x 5 battle field) played on the engine's virtual clock,
// its battle scene made by the panel registry's switch to "gameMapScene" and
// the battle controller driven by the director's scheduler as the shell's
// frame driver does.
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
#include "RoundTestSupport.h"
#include "ShellUiServices.h"
#include "engine/director/Scheduler.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace BattleViewTest {

// A unit view that keeps, in order, what the battle asks of it.
class RecordingUnit : public BaseUnit {
  public:
    static RecordingUnit* make(int unitId, int kind, int baseUnitId = 2001) {
        auto* unit = new RecordingUnit();
        if (!unit->initBaseUnit(baseUnitId, kind)) {
            delete unit;
            return nullptr;
        }
        unit->setUnitId(unitId);
        unit->setTag(unitId);
        unit->autorelease();
        return unit;
    }

    float jump() override { return note("jump"); }
    void showAttack(uint32_t attack) override { note("showAttack " + std::to_string(attack)); }
    float attack(int direction) override { return note("attack " + std::to_string(direction)); }
    float hurt() override { return note("hurt"); }
    void demage(const stAttackSingleData& strike) override {
        note("demage " + std::to_string(strike.m_hurtValue));
    }
    void setUnitBlood(uint32_t hp) override { note("setUnitBlood " + std::to_string(hp)); }
    void showAttackLight() override { note("showAttackLight"); }
    void showAttackRatio(uint32_t oldValue, uint32_t newValue, float ratio) override {
        note("showAttackRatio " + std::to_string(oldValue) + " " + std::to_string(newValue) + " " +
             text(ratio));
    }
    void hideAttackRatio() override { note("hideAttackRatio"); }
    void showRatio(float ratio) override { note("showRatio " + text(ratio)); }
    void hideRatio() override { note("hideRatio"); }
    void showMultipleCombo(uint32_t totalTimes, uint32_t hitCount) override {
        note("showMultipleCombo " + std::to_string(totalTimes) + " " + std::to_string(hitCount));
    }
    void death(bool flyAway, const engine::Vec2& direction) override {
        note(std::string("death ") + (flyAway ? "1 " : "0 ") + text(direction.x) + " " + text(direction.y));
    }
    void hideFire() override { note("hideFire"); }
    void bodyScaleNormal() override { note("bodyScaleNormal"); }
    void reduceBuffRound() override { note("reduceBuffRound"); }
    void initBloodBar() override { note("initBloodBar"); }
    void setArrowVisible(bool visible) override { note(visible ? "setArrowVisible 1" : "setArrowVisible 0"); }
    void lockTarget() override { note("lockTarget"); }
    void stopLockTarget() override { note("stopLockTarget"); }
    void showExchangeIcon(int feature) override { note("showExchangeIcon " + std::to_string(feature)); }
    void hidenExchangeIcon() override { note("hidenExchangeIcon"); }

    std::vector<std::string> calls;

  private:
    RecordingUnit() = default;
    float note(const std::string& call) {
        calls.push_back(call);
        return 0.0f;
    }
    static std::string text(float value) {
        char out[32];
        std::snprintf(out, sizeof(out), "%g", value);
        return out;
    }
};

// A battle scene that keeps which of its sequences were asked for.
class RecordingScene : public BattleScene {
  public:
    static RecordingScene* make() {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void clearGameScene() override { calls.push_back("clearGameScene"); }
    void gameStart() override { calls.push_back("gameStart"); }
    void treaGameStart() override { calls.push_back("treaGameStart"); }
    void gameWin() override { calls.push_back("gameWin"); }
    void gameLost() override { calls.push_back("gameLost"); }
    void reliveUnit() override { calls.push_back("reliveUnit"); }
    void EnemyAppear() override { calls.push_back("EnemyAppear"); }
    void arrowAppear() override { calls.push_back("arrowAppear"); }
    void hidenComboInfo() override { calls.push_back("hidenComboInfo"); }

    std::vector<std::string> calls;

  private:
    RecordingScene() = default;
};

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
        double clock;      // the queue's clock when it ran
        double realTime;   // the director's time
    };

    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::EngineLog::setSink([this](const std::string& line) {
            m_log.push_back(line);
            static const std::string kRun = "ActionQueue:";
            if (line.compare(0, kRun.size(), kRun) == 0) {
                runs.push_back(Run{line.substr(kRun.size()), control()->getActionQueue().getClock(),
                                   m_director->getTotalTime()});
            }
        });
        m_director->setAnimationInterval(1.0 / 30.0);
        engine::FileUtils::getInstance()->addSearchPath(_layouts.path());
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
        m_director->getScheduler()->scheduleUpdate(_driver, 0, false,
                                                   [](float dt) { BattleControl::instance()->update(dt); });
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

    // A recording view on the battle scene's unit layer.
    RecordingUnit* addUnit(int unitId, int kind) {
        RecordingUnit* unit = RecordingUnit::make(unitId, kind);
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
};

}  // namespace BattleViewTest
