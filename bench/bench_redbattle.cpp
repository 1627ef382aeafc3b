// Redrawing the Dav Ozedi map: RedBattleScene::updateSceneLayer over 66
// stages and 330 links (every ship and chain redrawn from the live stages,
// the states saved) against RedBattleData::refreshLinkInfo alone on the same
// graph, in the same run. The map is a tile map of 66 ships on eleven levels
// of six, each of the first five levels' stages linked to all six of the next
// level and the others' to five; the ship and chain animations are the
// layouts of assets/layout. The figure is the counter "redraw/links" of
// BM_RedrawMap_Ratio (goal: at most 5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `redraw/links` (`BM_RedrawMap_Ratio`): baseline `RedBattleData::refreshLinkInfo` alone on the
//   same graph, against `RedBattleScene::updateSceneLayer` over 66 stages (eleven levels of six) and
//   330 links from a tile map (every chain and ship redrawn, the states saved); goal ≤ 5; last run
//   2.85 (Release, median of five runs, 2.81 to 2.91 on the loaded machine), met; 7.3 to 8.3 before
//   each link was found in one lookup with its rotation fixed when the map was read; 15 to 18 before
//   the ships, chains and paths were kept by tag and id pair (the layer was walked once per lookup),
//   about 200 before a loop already running was left running.
// - The 7.3 to 8.3 went mostly to the chain's angle (an `atan2` per link per redraw, a fifth of the
//   time), the three lookups per link (path, tag, chain), the type check of each loop's animation
//   manager and the ship's live stage found again at each of its links. Each link is now one hash
//   lookup that holds its path, tag, rotation and chain; a chain and a ship keep their animation
//   manager; a stage's ship gets the live stage found once for all its links. What is left in a
//   profile is `showLink` itself (a fifth), the live stages looked up once per link, the ship still
//   refreshed once per link (as the map's rule asks) with its loop's name compared each time, and
//   the baseline's own lookups.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchMapFolder.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "RedBattleData.h"
#include "RedBattleScene.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "red_cliff_map.pb.h"

namespace {

constexpr uint32_t kLevels = 11;
constexpr uint32_t kPerLevel = 6;
constexpr uint32_t kStages = kLevels * kPerLevel;  // 66

uint32_t stageId(uint32_t level, uint32_t k) {
    return 100 * (level + 1) + k + 1;
}

// The links of a stage: all six of the next level for levels 0-4, five for
// 5-9, none on the last: 30 x 6 + 30 x 5 = 330.
std::vector<uint32_t> way(uint32_t level, uint32_t k) {
    std::vector<uint32_t> to;
    if (level + 1 >= kLevels) {
        return to;
    }
    const uint32_t count = level < 5 ? kPerLevel : kPerLevel - 1;
    for (uint32_t j = 0; j < count; ++j) {
        to.push_back(stageId(level + 1, (k + j) % kPerLevel));
    }
    return to;
}

engine::Vec2 place(uint32_t level, uint32_t k) {
    return engine::Vec2(60.0f + 100.0f * float(k), 100.0f + 290.0f * float(level));
}

std::string redCliffMap() {
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map orientation=\"orthogonal\" width=\"20\" height=\"108\" tilewidth=\"32\" tileheight=\"30\">\n"
        " <objectgroup name=\"level\">\n";
    for (uint32_t level = 0; level < kLevels; ++level) {
        for (uint32_t k = 0; k < kPerLevel; ++k) {
            const engine::Vec2 at = place(level, k);
            map += "  <object name=\"" + std::to_string(stageId(level, k)) + "\" x=\"" +
                   std::to_string(int(at.x)) + "\" y=\"" + std::to_string(3240 - int(at.y)) + "\"/>\n";
        }
    }
    map += " </objectgroup>\n <objectgroup name=\"line\">\n";
    for (uint32_t level = 0; level < kLevels; ++level) {
        for (uint32_t k = 0; k < kPerLevel; ++k) {
            const engine::Vec2 from = place(level, k);
            for (uint32_t to : way(level, k)) {
                const engine::Vec2 end = place(level + 1, to % 100 - 1);
                map += "  <object name=\"" + std::to_string(stageId(level, k)) + "-" + std::to_string(to) +
                       "\" x=\"" + std::to_string(int(from.x)) + "\" y=\"" +
                       std::to_string(3240 - int(from.y)) + "\"><polyline points=\"0,0 " +
                       std::to_string(int(end.x - from.x)) + "," + std::to_string(int(from.y - end.y)) +
                       "\"/></object>\n";
            }
        }
    }
    return map + " </objectgroup>\n</map>\n";
}

bool loadTable(benchmark::State& state) {
    pb::red_cliff_map rows;
    for (uint32_t level = 0; level < kLevels; ++level) {
        for (uint32_t k = 0; k < kPerLevel; ++k) {
            pb::red_cliff_map_map* row = rows.add_datas();
            row->set_tbxid(stageId(level, k));
            row->set_id(stageId(level, k));
            row->set_articon("UI_chibi_ship");
            row->set_lv(level + 1);
            std::string list;
            for (uint32_t to : way(level, k)) {
                list += (list.empty() ? "" : ",") + std::to_string(to);
            }
            row->set_way(list);
            std::string same;
            for (uint32_t j = 0; j < kPerLevel; ++j) {
                if (j != k) {
                    same += (same.empty() ? "" : ",") + std::to_string(stageId(level, j));
                }
            }
            row->set_samelevel(same);
        }
    }
    return ZovBench::loadCompleteTable(state, tbx::red_cliff_map(), rows);
}

void BM_RedrawMap_Ratio(benchmark::State& state) {
    engine::Director* director = ZovBench::startPortraitDirector();
    ZovBench::MapFolder map;
    if (!map.write(state, "/tmp/zov_bench_redbattle.XXXXXX", "Red_Cliff.tmx", redCliffMap(),
                   ZOV_GENERATED_ASSETS)) {
        return;
    }
    engine::FileUtils::getInstance()->purgeCachedEntries();
    if (!loadTable(state)) {
        return;
    }
    app::installUiServices();
    {
        auto* image = new engine::Image();
        const std::vector<unsigned char> pixels(160 * 120 * 4, 0xff);
        image->initWithRawData(pixels.data(), 160, 120);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "bench-chibi_ship");
        image->release();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 160, 120), false, engine::Vec2(),
                                        engine::Size(160, 120)),
            "chibi_ship.png");
    }
    // A player half way: the first five levels cleared on one path, the
    // sixth level's stage open, the rest derived.
    RedBattleData::destroy();
    RedBattleData* data = getRedBattleData();
    battle::ChibiMapData message;
    for (uint32_t level = 0; level < kLevels; ++level) {
        for (uint32_t k = 0; k < kPerLevel; ++k) {
            battle::ChibiMap* stage = message.add_data();
            stage->set_mapid(stageId(level, k));
            stage->set_state(level < 5 && k == 0 ? 2 : 0);
        }
    }
    data->initRedInfo(message);
    RedBattleScene* scene = RedBattleScene::create();
    director->getRunningScene()->addChild(scene);
    scene->showRedBattleScene();
    scene->updateSceneLayer();
    size_t chains = 0;
    for (const auto& [name, path] : scene->getPaths()) {
        chains += path.points.size() == 2 ? 1 : 0;
    }
    if (scene->getCellPositions().size() != kStages || chains != 330 ||
        scene->getCell(int(stageId(10, 5))) == nullptr) {
        state.SkipWithError("the map's stages or links were not all built");
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "redraw/links",
        [&] {
            scene->updateSceneLayer();
            benchmark::DoNotOptimize(scene->getCellLayer());
        },
        [&] {
            data->refreshLinkInfo(false);
            benchmark::DoNotOptimize(data->getAllRedInfo());
        });
    scene->removeFromParent();
    engine::AutoreleasePool::getCurrent()->clear();
    RedBattleData::destroy();
}
BENCHMARK(BM_RedrawMap_Ratio);

}  // namespace
