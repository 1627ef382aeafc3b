// A frame of the running battle against a bare engine frame, in the same run.
// The battle: stage 101 of the battle fixtures (its map message
// stage101.txt, three areas of two heroes against three enemies) with the
// fixture's tables, area files and scripts, on the scene
// "gameMapScene" made by the game's panel registry with its real HUD, the
// battle's fixture layouts and pictures (tests/fixtures/battle, as the battle
// view tests read them; the HUD's from the generated layouts), the sound
// system started on the sample set's banks, and
// the per-frame driver (UpdateNode: the controller's update and its action
// queue, the registry's step, the sound update), played in auto mode through
// its views from the start to the result. The bare frame: the engine's frame
// with an empty scene and nothing scheduled, timed before the game is built.
// Each is the median of its frames; the figure is the counter "battle/bare"
// of BM_BattleFrame_Ratio (goal: at most 4).
#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "Config.h"
#include "GameScene.h"
#include "GameState.h"
#include "GuiManager.h"
#include "InnateSkillData.h"
#include "LuaModules.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "ShellUiServices.h"
#include "SoundSystem.h"
#include "TableMgr.h"
#include "UpdateNode.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gameconfig.h"

namespace {

constexpr double kInterval = 1.0 / 30.0;
constexpr int kMaxFrames = 30 * 600;  // ten minutes of battle at most

double frameSeconds() {
    const auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->advance(kInterval);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times) {
    if (times.empty()) {
        return 0.0;
    }
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

config::Node readConfig(config::Doc& doc, const char* name) {
    if (std::string(name) == "zov.xml") {
        return nullptr;
    }
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(std::string("datas/config/") + name, &text) ||
        text.empty()) {
        return nullptr;
    }
    return config::parse_document(doc, text.data(), text.size());
}

bool readStage(msg::RefreshMapData* map) {
    std::ifstream in(std::string(ZOV_BATTLE_DATA) + "/stage101.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return google::protobuf::TextFormat::ParseFromString(text.str(), map);
}

void BM_BattleFrame_Ratio(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setFrameSize(640, 1136);
    director->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(kInterval);
    director->runWithScene(engine::Scene::create());
    director->advance(kInterval);
    // Warmed up first (caches, branch history, clock speed), then the bare frames.
    const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < warm) {
        frameSeconds();
    }
    std::vector<double> bare;
    for (int i = 0; i < 3001; ++i) {
        bare.push_back(frameSeconds());
    }

    // The log's lines are dropped, as a quiet run's are: writing them is not the frame's work.
    engine::EngineLog::setSink([](const std::string&) {});
    char writable[] = "/tmp/zov_bench_battleframe.XXXXXX";
    if (mkdtemp(writable) == nullptr) {
        state.SkipWithError("no writable folder");
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The battle's fixture pictures, read before the resource manager takes the files over.
    files->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");
    for (const char* list : {"images/target-a.plist", "images/jiantou-a.plist", "images/battle.plist",
                             "images/items.plist", "images/skill.plist"}) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list)) {
            state.SkipWithError("the battle's fixture frame lists are missing");
            return;
        }
    }
    // The HUD's layout, the battle fixture's scripts, the sample set's sound banks and settings.
    files->addSearchPath(std::string(ZOV_GENERATED_ASSETS) + "/");
    files->addSearchPath(std::string(ZOV_BATTLE_DATA) + "/data/");
    files->addSearchPath(std::string(ZOV_SAMPLE_ROOT) + "/data/");
    files->setWritablePath(std::string(writable) + "/");
    // The battle fixture's tables and area files, as the battle's own data folder.
    const std::string data = ZOV_BATTLE_DATA;
    Zov::ResourceManager::instance()->setEngine(
        std::make_unique<Zov::DirectoryResourceEngine>(data + "/", std::string(writable) + "/"));
    Zov::ResourceManager::instance()->init();
    config::init(&readConfig);
    tbx::mgr* tables = tbx::mgr::instance();
    tables->setFileReader(tbx::mgr::plainFileReader(data + "/data"));
    tables->load();
    InnateSkillData::instance()->initDataBase();
    app::openLuaModules(engine::LuaEngine::getInstance()->getLuaState());
    app::installPanelRegistry();
    getSoundSystem()->Initial();
    app::installAnimateNodes();
    UpdateNode::setFrameSleepUs(0);
    UpdateNode::create();
    GameState::set(GameState::Run);
    gameconfig::instance()->setIsGameRun(true);

    msg::RefreshMapData map;
    if (!readStage(&map)) {
        state.SkipWithError("stage101.txt does not parse");
        return;
    }
    BattleControl* control = BattleControl::instance();
    GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
    director->advance(kInterval);
    control->createSceneMap(map.mapid());
    GameScene* scene = control->getGameScene();
    scene->getPlayerCharacters().clearData();
    scene->initWithMapData(map);
    scene->setPlayerAutoMode(1);
    control->gameStart();
    control->enterBattleScene(static_cast<int>(map.mapid()));
    if (control->getBattleScene() == nullptr || control->getBattleScene()->getUiLayer() == nullptr) {
        state.SkipWithError("the battle scene or its HUD did not come up");
        return;
    }
    // Auto fight on the HUD, as its button sets it.
    control->getBattleScene()->getUiLayer()->setAutoFight(true, false);
    std::vector<double> battle;
    for (auto _ : state) {
        for (int frame = 0; frame < kMaxFrames && !control->getGameOver(); ++frame) {
            battle.push_back(frameSeconds());
        }
    }
    if (!control->getGameOver()) {
        state.SkipWithError("the battle did not end");
        return;
    }
    const double bareFrame = median(bare);
    const double battleFrame = median(battle);
    state.counters["battle/bare"] = bareFrame > 0.0 ? battleFrame / bareFrame : 0.0;
    state.counters["battle us"] = battleFrame * 1e6;
    state.counters["bare us"] = bareFrame * 1e6;
    state.counters["frames"] = static_cast<double>(battle.size());
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_BattleFrame_Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
