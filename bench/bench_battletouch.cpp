// A hero's drag across the battle field: 30 touch moves over 30 tiles of a
// 6 x 6 area holding 12 units (six heroes, six enemies), each move a new
// tile, through the battle scene with its map loaded (PlayerUnit's
// unitTouchMove: the view follows the finger, the swap preview is cancelled,
// the reachable tiles are checked, the combinations previewed, the markers
// moved), against the rules' preview calls for the same tiles alone
// (`SceneUnit::getDisplayPosWithLockInfoList`, `GameScene::getCombCount`)
// in the same run. The hero view has no body layout (the layout reader's
// work is measured in bench_layout); pictures and frame lists are the
// battle's fixtures (tests/fixtures/battle). The figure is the counter
// "drag/rules" of BM_DragPerMove_Ratio (goal: at most 1.5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `drag/rules` (`BM_DragPerMove_Ratio`): baseline the rules' preview calls alone for the same 30
//   tiles (`SceneUnit::getDisplayPosWithLockInfoList` and `GameScene::getCombCount` per tile),
//   against a hero's 30 touch moves over 30 tiles of a 6 × 6 area holding 12 units through the
//   loaded battle scene (`PlayerUnit::unitTouchMove`: the view follows the finger, the reach check,
//   the combination preview, the markers; no body layout); goal ≤ 1.5; last run 0.77 to 1.34 over
//   five runs on the loaded machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BenchAreaMap.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"
#include "battleconfigdata.pb.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "mapdata.pb.h"
#include "rules/ActionRecords.h"
#include "rules/GameScene.h"
#include "rules/SceneUnit.h"
#include "unitdata.pb.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kMap = 1;
constexpr int kTiles = 6;
constexpr int kPath = 30;

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

// A hero view without a body layout.
class BenchHero : public PlayerUnit {
  public:
    static BenchHero* make(int baseUnitId, int unitId) {
        auto* hero = new BenchHero();
        if (!hero->initBaseUnit(baseUnitId, kPlayerKind)) {
            delete hero;
            return nullptr;
        }
        hero->setUnitId(unitId);
        hero->setTag(unitId);
        hero->autorelease();
        return hero;
    }

  protected:
    bool initBody() override { return true; }
};

msg::t_BattleEnemyData unit(uint32_t baseId, uint32_t x, uint32_t y) {
    msg::t_BattleEnemyData record;
    record.set_baseid(baseId);
    record.set_maxhp(8000);
    record.set_attack(1000);
    record.set_posx(x);
    record.set_posy(y);
    record.set_fightpoint(1000);
    return record;
}

// The area's map file and the tables of one 6 x 6 stage.
struct Stage {
    explicit Stage(benchmark::State& state) {
        dir = ZovBench::writeAreaMap("/tmp/zov-bench-touch-XXXXXX", 6);

        const pb::unitdata units = ZovBench::battleUnits();
        ok = ZovBench::loadCompleteTable(state, tbx::unitdata(), units) && ok;
        pb::mapdata maps;
        auto* map = maps.add_datas();
        map->set_tbxid(kMap);
        map->set_id(kMap);
        map->set_areaid("[1]");
        map->set_fuben_type(1);
        map->set_battlearea(kTiles);
        map->set_battle_bg("battle_floor.png");
        map->set_down_bg("battle_down.png");
        ok = ZovBench::loadCompleteTable(state, tbx::mapdata(), maps) && ok;
        pb::areadata areas;
        auto* area = areas.add_datas();
        area->set_tbxid(1);
        area->set_id(1);
        area->set_factor(1000);
        area->set_tmx("map/r.tmx");
        ok = ZovBench::loadCompleteTable(state, tbx::areadata(), areas) && ok;
        pb::battleconfigdata config;
        auto* scale = config.add_datas();
        scale->set_tbxid(17);
        scale->set_id(17);
        scale->set_value("1000");
        ok = ZovBench::loadCompleteTable(state, tbx::battleconfigdata(), config) && ok;

        data.set_mapid(kMap);
        data.set_sceneid(7);
        for (uint32_t v : {499u, 10u, 700u, 3u, 8u}) {
            data.add_random_value(v);
        }
        msg::t_AreaData* enemies = data.add_area();
        enemies->set_area(1);
        // The heroes' formation is placed in the last four columns and rows
        // (the middle rows' right half here); the enemies on the bottom rows' left half.
        for (uint32_t i = 0; i < 6; ++i) {
            msg::t_BattleEnemyData hero = unit(1, i % 3, i / 3);
            hero.set_thisid(500 + i);
            *data.add_atkteam() = hero;
            msg::t_NpcData* npc = enemies->add_npcdata();
            npc->set_npcid(10 + i);
            *npc->mutable_npcinfo() = unit(2001, i % 3, 4 + i / 3);
        }
    }
    ~Stage() {
        Zov::ResourceManager::destroy();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool ok = true;
    std::string dir;
    msg::RefreshMapData data;
    FixedClock clock;
    NoSender sender;
};

// 30 tiles of a walk over the field, row by row turning at each end.
std::vector<engine::Vec2> snakePath() {
    std::vector<engine::Vec2> path;
    for (int y = 0; y < kTiles && static_cast<int>(path.size()) < kPath; ++y) {
        for (int i = 0; i < kTiles && static_cast<int>(path.size()) < kPath; ++i) {
            const int x = y % 2 == 0 ? i : kTiles - 1 - i;
            path.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return path;
}

void BM_DragPerMove_Ratio(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");
    for (const char* list : {"images/target-a.plist", "images/jiantou-a.plist", "images/battle.plist"}) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list)) {
            state.SkipWithError("the battle's fixture frame lists are missing");
            return;
        }
    }
    Stage stage(state);
    if (!stage.ok) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    control->setBattleClock(&stage.clock);
    BattleScene* view = BattleScene::create();
    view->retain();
    view->loadGameMap(kMap);
    control->setBattleScene(view);
    control->createSceneMap(kMap);
    GameScene* scene = control->getGameScene();
    scene->setSender(&stage.sender);
    scene->getPlayerCharacters().clearData();
    scene->initWithMapData(stage.data);

    std::set<std::pair<int, int>> tiles;
    SceneUnit* heroUnit = nullptr;
    for (const auto& [id, entry] : scene->getEntryMap()) {
        for (const CPoint& p : entry->getPosList()) {
            tiles.emplace(p.x, p.y);
        }
        if (heroUnit == nullptr && entry->getType() == kSceneUnitPlayer) {
            heroUnit = entry;
        }
    }
    BenchHero* hero = heroUnit != nullptr ? BenchHero::make(1, static_cast<int>(heroUnit->getId())) : nullptr;
    if (scene->getEntryMap().size() != 12 || tiles.size() != 12 || hero == nullptr) {
        state.SkipWithError(
            ("the stage is not twelve units on twelve tiles: " + std::to_string(scene->getEntryMap().size()) +
             " units on " + std::to_string(tiles.size()) + " tiles")
                .c_str());
        view->release();
        BattleControl::destroy();
        return;
    }
    view->getOrderLayer(BattleScene::kUnitLayer)->addChild(hero, 0, hero->getUnitId());
    const CPoint start = heroUnit->getPos();
    hero->setStartTile(engine::Vec2(static_cast<float>(start.x), static_cast<float>(start.y)));

    // The touch locations of the path's tiles, and the tiles as the rules take them.
    const std::vector<engine::Vec2> path = snakePath();
    engine::Node* root = view->getOrderLayer(BattleScene::kFirstOrderLayer)->getParent();
    std::vector<engine::Vec2> points;
    std::vector<CPoint> cells;
    for (const engine::Vec2& tile : path) {
        points.push_back(root->convertToWorldSpace(control->tileCenterPoint(tile, true)));
        cells.emplace_back(static_cast<int>(tile.x), static_cast<int>(tile.y));
    }
    engine::Touch* touch = engine::Touch::create(0, points.back());
    touch->retain();
    const engine::Vec2 home = hero->getPosition();
    for (const engine::Vec2& point : points) {
        touch->moveTo(point);
        hero->unitTouchMove(touch);
    }
    if (hero->getLastTile() != path.back()) {
        state.SkipWithError("the drag did not reach the path's last tile");
    }
    hero->setPosition(home);
    size_t reachable = 0;
    ZovBench::timeRatio(
        state, "drag/rules",
        [&] {
            for (const engine::Vec2& point : points) {
                touch->moveTo(point);
                hero->unitTouchMove(touch);
            }
            hero->setPosition(home);
        },
        [&] {
            for (const CPoint& cell : cells) {
                std::vector<PositionCloseInfo> reach;
                heroUnit->getDisplayPosWithLockInfoList(reach);
                std::vector<stCombData> combinations;
                scene->getCombCount(heroUnit->getId(), PosList{cell}, combinations);
                reachable += reach.size() + combinations.size();
            }
        });
    benchmark::DoNotOptimize(reachable);
    state.counters["moves"] = static_cast<double>(points.size());
    touch->release();
    view->release();
    engine::AutoreleasePool::getCurrent()->clear();
    BattleControl::destroy();
}
BENCHMARK(BM_DragPerMove_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
