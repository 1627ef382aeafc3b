// Showing a chapter on its map: CopySceneLayer::showCopyLayer of a chapter of
// 20 stages and 20 path lines of 5 dots (the whole rebuild: the tile map read,
// backgrounds, one building and stage node with its hit image per stage, the
// dots, the progress drawn) against the engine's reading of the same map file
// alone (TMXMapInfo::create), in the same run. The stage art and the dots
// are 100 x 80 and 8 x 8 frames in the frame cache; the building and star
// layouts are the fixture layouts of assets/layout. The figure is the counter
// "show/read" of BM_ShowChapter_Ratio (goal: at most 4).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CopySceneLayer.h"
#include "GamePassInfo.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

namespace {

constexpr uint32_t kStages = 20;
constexpr uint32_t kFirst = 1001;
constexpr int32_t kChapter = 101;

// 640 x 1500: six background pieces, 20 stages climbing the map and a line
// of five dots from each stage to the next (the last line leads off the map's
// stages, as a line to the next chapter would).
std::string chapterMap() {
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map orientation=\"orthogonal\" width=\"20\" height=\"50\" tilewidth=\"32\" tileheight=\"30\">\n"
        " <tileset firstgid=\"1\" name=\"chapter\" tilewidth=\"32\" tileheight=\"30\">\n"
        "  <tile id=\"0\"><properties><property name=\"picture\" value=\"bench_bg\"/></properties></tile>\n"
        "  <tile id=\"1\"><properties><property name=\"picture\" "
        "value=\"bench_house\"/></properties></tile>\n"
        " </tileset>\n <objectgroup name=\"map\">\n";
    for (int piece = 0; piece < 6; ++piece) {
        map += "  <object gid=\"1\" x=\"0\" y=\"" + std::to_string(1500 - 250 * piece) + "\"/>\n";
    }
    map += " </objectgroup>\n <objectgroup name=\"level\">\n";
    for (uint32_t i = 0; i < kStages; ++i) {
        map += "  <object name=\"" + std::to_string(kFirst + i) + "\" gid=\"2\" x=\"" +
               std::to_string(100 + (i % 2) * 300) + "\" y=\"" + std::to_string(1450 - 70 * i) + "\"/>\n";
    }
    map +=
        " </objectgroup>\n <objectgroup name=\"line\">\n  <properties><property name=\"line_an\" "
        "value=\"bench_dim.png\"/><property name=\"line_liang\" value=\"bench_lit.png\"/></properties>\n";
    for (uint32_t i = 0; i < kStages; ++i) {
        map += "  <object name=\"" + std::to_string(kFirst + i) + "-" + std::to_string(kFirst + i + 1) +
               "\" x=\"" + std::to_string(150 + (i % 2) * 300) + "\" y=\"" + std::to_string(1400 - 70 * i) +
               "\"><polyline points=\"0,0 10,10 20,20 30,30 40,40\"/></object>\n";
    }
    return map + " </objectgroup>\n</map>\n";
}

void addFrame(const std::string& name, int w, int h) {
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4, 0xff);
    image->initWithRawData(pixels.data(), w, h);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "bench-" + name);
    image->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(w), float(h)), false, engine::Vec2(),
                                    engine::Size(float(w), float(h))),
        name);
}

bool loadTables(benchmark::State& state) {
    pb::mapdata stages;
    for (uint32_t i = 0; i < kStages; ++i) {
        pb::mapdata_data* row = stages.add_datas();
        row->set_tbxid(kFirst + i);
        row->set_id(kFirst + i);
        row->set_pre_id(i == 0 ? 0 : kFirst + i - 1);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::mapdata(), stages)) {
        return false;
    }
    pb::mapcopydata chapters;
    pb::mapcopydata_data* row = chapters.add_datas();
    row->set_tbxid(kChapter);
    row->set_id(kChapter);
    row->set_type(1);
    row->set_tmx("bench_chapter.tmx");
    std::string list = "[";
    for (uint32_t i = 0; i < kStages; ++i) {
        list += (i != 0 ? "," : "") + std::to_string(kFirst + i);
    }
    row->set_areaid(list + "]");
    return ZovBench::loadCompleteTable(state, tbx::mapcopydata(), chapters);
}

void BM_ShowChapter_Ratio(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setFrameSize(640, 960);
    director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    director->runWithScene(engine::Scene::create());
    director->mainLoop(0.0f);
    char folder[] = "/tmp/zov_bench_chaptermap.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no folder for the map");
        return;
    }
    const std::string dir = std::string(folder) + "/tmx";
    const std::string file = dir + "/bench_chapter.tmx";
    // The benchmark runs more than once in a process: each run leaves the
    // search paths and /tmp as it found them, whichever way it ends.
    struct Restore {
        std::vector<std::string> searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        std::string folder, dir, file;
        ~Restore() {
            engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
            std::remove(file.c_str());
            rmdir(dir.c_str());
            rmdir(folder.c_str());
        }
    } restore;
    restore.folder = folder;
    restore.dir = dir;
    restore.file = file;
    if (mkdir(dir.c_str(), 0700) != 0 || !(std::ofstream(file) << chapterMap())) {
        state.SkipWithError("the map file was not written");
        return;
    }
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    engine::FileUtils::getInstance()->addSearchPath(folder);
    if (!loadTables(state)) {
        return;
    }
    app::installUiServices();
    addFrame("bench_bg.png", 640, 251);
    addFrame("bench_house.png", 100, 80);
    addFrame("bench_dim.png", 8, 8);
    addFrame("bench_lit.png", 8, 8);
    // Half the chapter passed, as a player in the middle of it.
    GamePassInfo::destroy();
    GamePassInfo* store = GamePassInfo::instance();
    for (uint32_t i = 0; i < kStages / 2; ++i) {
        store->addToUnlocData(kFirst + i, 1 + i % 3, false);
    }
    store->setChapterPlay(kChapter);
    CopySceneLayer* layer = CopySceneLayer::create();
    director->getRunningScene()->addChild(layer);
    layer->showCopyLayer(kChapter, false);
    if (layer->getCopySceneCell(int32_t(kFirst + kStages - 1)) == nullptr ||
        layer->getPathLines().size() != kStages) {
        state.SkipWithError("the chapter's stages or lines were not all built");
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "show/read",
        [&] {
            layer->showCopyLayer(kChapter, false);
            benchmark::DoNotOptimize(layer->getContentLayer());
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [&] {
            engine::TMXMapInfo* map = engine::TMXMapInfo::create("tmx/bench_chapter.tmx");
            benchmark::DoNotOptimize(map);
            engine::AutoreleasePool::getCurrent()->clear();
        });
    layer->removeFromParent();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_ShowChapter_Ratio);

}  // namespace
