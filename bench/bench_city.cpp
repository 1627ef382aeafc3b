// A drag over the home city: one touch-moved of 6 points (alternately right
// and left, so the city stays within its bounds) through GameCity's handler,
// which hands the touch to its seven building sprites and moves the city
// layer, against moving a bare layer by the same delta in the same run. The
// city is the registry's real panel over the sample set's layout "City",
// with tier 1's buildings from city_main rows built in code (every tier has
// its row, tiers 2 to 5 out of the player's reach) and their art in the
// frame cache. The figure is the counter "city/layer" of
// BM_CityDrag_Ratio (goal: at most 2).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `city/layer` (`BM_CityDrag_Ratio`): baseline moving a bare layer by the same 6 points, against
//   one touch-moved of the city (the registry's `GameCity` over the sample's layout "City", seven
//   building sprites from a `city_main` row built in code); goal ≤ 2; last run 1.41–1.77.
// - Since a tier without its row reads as the all-zero row (reached by any player, its empty
//   places closing the session), the fixture gives all five tiers their rows.
// - With every tier's row, built once for all runs: 1.41 (one run, load 1).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CCExtSprite.h"
#include "CmdHandler.h"
#include "EngineResources.h"
#include "GameCity.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "city_main.pb.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace {

constexpr float kDelta = 6.0f;
const char* const kArt[] = {"b1.png", "b2.png", "b3.png", "b4.png", "b5.png", "b6.png", "b7.png"};

// A 64 x 64 opaque picture as each building's frame.
void addBuildingFrames() {
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(64 * 64 * 4, 0xff);
    image->initWithRawData(pixels.data(), 64, 64);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "bench-city");
    image->release();
    for (const char* name : kArt) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 64, 64), false, engine::Vec2(),
                                        engine::Size(64, 64)),
            name);
    }
}

// Every tier's row: a tier without its row reads as the all-zero row, which
// any player reaches, and its empty place texts close the session. Tiers 2
// to 5 unlock beyond the bench's player (level and VIP 0), so the city shows
// tier 1.
pb::city_main cityRows() {
    pb::city_main rows;
    for (uint32_t tier = 1; tier <= GameCity::kTiers; ++tier) {
        pb::city_main_main* row = rows.add_datas();
        row->set_tbxid(tier);
        row->set_unlocklevel(tier == 1 ? 0 : 99);
        row->set_unlockvip(tier == 1 ? 0 : 99);
        row->set_guandi("400,700;1");
        row->set_minju("200,500;1");
        row->set_yingdi("600,500;1");
        row->set_tiejiangpu("150,300;1");
        row->set_shiji("400,300;1");
        row->set_tongyong("650,300;1");
        row->set_juntuan("650,700;1");
        row->set_guandiart(kArt[0]);
        row->set_minjuart(kArt[1]);
        row->set_yingdiart(kArt[2]);
        row->set_tiejiangpuart(kArt[3]);
        row->set_shijiart(kArt[4]);
        row->set_tongyongart(kArt[5]);
        row->set_juntuanart(kArt[6]);
    }
    ZovBench::completeRows(rows);
    return rows;
}

struct City {
    linkpeer::Server server;
    std::unique_ptr<linkpeer::Connection> peer;
    GameCity* city = nullptr;
    std::string error;

    explicit City(benchmark::State& state) {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setFrameSize(640, 960);
        director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        director->runWithScene(engine::Scene::create());
        director->mainLoop(0.0f);
        char writable[] = "/tmp/zov_bench_city.XXXXXX";
        if (mkdtemp(writable) == nullptr) {
            error = "no writable folder";
            return;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourcePath(ZOV_SAMPLE_ROOT);
        files->setWritablePath(std::string(writable) + "/");
        if (!EngineResources::install()) {
            error = "the resources did not install";
            return;
        }
        if (!ZovBench::loadTable(state, tbx::city_main(), cityRows())) {
            error = "the table store refuses city_main";
            return;
        }
        addBuildingFrames();
        app::installPanelRegistry();
        app::installAnimateNodes();
        // Connected, so the city's requests go out instead of asking for a
        // reconnect.
        CmdHandler* link = CmdHandler::instance();
        unsigned char key[8];
        Zov::linkInitialKey(key);
        link->setEncMethod(CEncrypt::ENCDEC_DES);
        link->set_key_des(key);
        if (!server.ok() || !link->connect("127.0.0.1", server.port())) {
            error = "no loopback link";
            return;
        }
        peer = server.accept(5000);
        city = dynamic_cast<GameCity*>(ZovGuiManager::createPanelOnly("GameCity"));
        if (city == nullptr) {
            error = "the city was not built";
            return;
        }
        city->retain();
        director->getRunningScene()->addChild(city);
        for (int n = 1; n <= GameCity::kBuildings; ++n) {
            if (city->getBuilding(n) == nullptr) {
                error = "building " + std::to_string(n) + " is missing";
                return;
            }
        }
        engine::AutoreleasePool::getCurrent()->clear();
    }
};

// Built once for every run of the benchmark: a second link to a new peer
// would race the first one's close.
City& builtCity(benchmark::State& state) {
    static City built(state);
    return built;
}

void BM_CityDrag_Ratio(benchmark::State& state) {
    City& built = builtCity(state);
    if (!built.error.empty() || built.city == nullptr) {
        state.SkipWithError(built.error.empty() ? "the city was not built" : built.error.c_str());
        return;
    }
    GameCity* city = built.city;
    city->getCityLayer()->setPosition(0.0f, 0.0f);
    engine::Touch* cityTouch = engine::Touch::create(1, engine::Vec2(320, 480));
    cityTouch->retain();
    city->ccTouchBegan(cityTouch);
    engine::Layer* bare = engine::Layer::create();
    bare->retain();
    engine::Vec2 bareLast(320, 480);
    float cityStep = kDelta;
    float bareStep = kDelta;
    ZovBench::timeRatio(
        state, "city/layer",
        [&] {
            cityTouch->moveTo(engine::Vec2(cityTouch->getLocation().x + cityStep, 480));
            city->ccTouchMoved(cityTouch);
            benchmark::DoNotOptimize(city->getCityLayer()->getPosition().x);
            cityStep = -cityStep;
        },
        [&] {
            const engine::Vec2 to(bareLast.x + bareStep, 480);
            const float dx = to.x - bareLast.x;
            bare->setPosition(bare->getPosition().x + dx, bare->getPosition().y);
            bareLast = to;
            benchmark::DoNotOptimize(bare->getPosition().x);
            bareStep = -bareStep;
        });
    city->ccTouchEnded(cityTouch);
    cityTouch->release();
    bare->release();
    // The touch, the bare layer and the buildings' alpha pictures were autoreleased.
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_CityDrag_Ratio);

}  // namespace
