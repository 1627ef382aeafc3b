// Showing a chapter on its map: CopySceneLayer::showCopyLayer of a chapter of
// 20 stages and 20 path lines of 5 dots (the whole rebuild: the tile map read,
// backgrounds, one building and stage node with its hit image per stage, the
// dots, the progress drawn) against the engine's reading of the same map file
// alone (TMXMapInfo::create), in the same run. The stage art is a 100 x 80
// frame in the frame cache, the dots two 8 x 8 frames of the dot sheet the
// showing batches them on ("images/dian-a.pkm", in the texture cache); the
// building and star layouts are the fixture layouts of assets/layout; the
// scripts' function of the chapter's event is defined. A first showing and
// the timed loop must log no line (a missing picture is looked for and logged
// on every showing). The figure is the counter "show/read" of
// BM_ShowChapter_Ratio (goal: at most 4).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - With the dot sheet and the script's function in the fixture (a showing logged the missing
//   "images/dian-a.pkm" and "enterStoryMap" each time, some 3,600 lines of each a run, and its dots
//   were plain sprites under a plain node): show/read 3.37 to 3.42 (median 3.41 of five runs,
//   Release, at load 7 to 11), against 3.40 to 3.44 (median 3.42) for the tree just before, run
//   alternately with it (3.28 to 3.58, median 3.46, against 3.22 to 3.52, median 3.47, at load 29
//   to 30): the two lines a showing were a small part of it.
// - `show/read` (`BM_ShowChapter_Ratio`): baseline the engine's reading of the same tile-map file
//   alone (`TMXMapInfo::create`), against `CopySceneLayer::showCopyLayer` of a chapter of 20 stages
//   and 20 five-dot lines, half of them passed (the map read, the backgrounds, a building and stage
//   node per stage, the dots, the progress drawn); goal ≤ 4; last run 3.71 to 3.78 (median 3.74 of
//   five runs, Release, at load 14), met, against 4.38 to 4.48 (median 4.42) for the tree just
//   before, run alternately with it (3.60 to 3.92, median 3.73, against 4.40 to 4.52, median 4.45,
//   at load 19 to 20): the stage nodes' tracks below. Before that: 4.34 to 4.45 (median 4.42 of five
//   runs, Release, at load 4 to 5), not met, against 4.80 to 4.90 (median 4.85) for the tree just
//   before, run alternately with it: the nodes' teardown below. Before that: 4.90 to 5.20 (median
//   4.96 of five runs, Release, at load 24), not met; 5.59 to 5.79 (median 5.64) at load 14 to 17
//   once the showing's per-piece and per-dot lines were debug lines, and 6.62 to 6.80 (median 6.76,
//   load under 1) just before, with the tile map parsed from the kept bytes without a copy (that
//   change alone moved the ratio within noise). Before that: 6.5 to 8.2 in most of 15 runs (6.2 to
//   10.4, Release, at load 20 to 27); in CPU samples (`perf record`, show over read) 6.3, against
//   8.4 at the start of that session, where the counter gave 9.0 and 9.1 at load 6 to 8. Before
//   that: 9.8 to 10.7 (Release, three runs at load 3 to 9); 12.4 in the same session just before the
//   layout reader built from digests; about 12 to 13 before that: 12.8 to 13.1 measured before the
//   track heads were kept, on a machine busier than before; since then the machine was too loaded
//   for wall times (19 to 31, with three times the CPU time as wall time), and the profile's CPU
//   samples give 11.3 (show over read), where the same count gave 13.2 for the code that measured 15
//   on the same day; 13.3 to 14.2 (ten runs on a quiet spell) before the change watch, the shared
//   label pictures and the kept boss lists; 18.7 to 19.1 before file bytes and keyframe tracks were
//   kept (23.2 to 25.3 when first measured); 36 to 39 (RelWithDebInfo) before parsed layouts were
//   kept, 69 before the stage nodes shared one hit image per picture.
// - The layout reader keeps each text's parsed document (keyed on the file's exact bytes) with the
//   keyframes and heads (property, sequence, type) of its tracks. `FileUtils` keeps a disk file's
//   bytes by the name asked for while an inotify change watch on the file, its folders and the
//   earlier search paths reports nothing, so a kept read costs one non-blocking read of the watch
//   instead of a `stat` per search path, and a file an update rewrites or replaces is still read
//   anew. Labels drawn from the same text and font share one picture ("X级解锁" per stage), and
//   `GamePassInfo::isBossPassInfo` keeps its parsed JSON lists keyed on the table texts. The showing
//   reads the map once (the other read in a profile is the baseline's).
// - Each kept document is now digested once (node classes, attribute and prop texts with their
//   values parsed once per type, members, selectors, the sequences with their callbacks and sounds),
//   and every read builds from the digest. A profile after that (`perf record --call-graph dwarf` of
//   the Release binary) puts 30 % of the run in the layout reads of a show, 20 % in building nodes
//   (`readTrack` 14 %: `addTrack`, base values and the kept keyframes copied per node), 23 % in the
//   map read (both sides), 16 % in formatting and writing lines to stderr (`vfprintf`, `write`: the
//   log and the run's own lines; not traced further), 8 % in tearing down the previous show's nodes.
//   Since then each node's digest keeps, per loader (by `NodeLoader::serial`, which no other loader
//   ever gets), every attribute's type and parsed value and every track's type, sequence and
//   keyframes, so a read asks no loader for types; keyframe lists are kept in time order and shared
//   with the animation managers instead of copied and sorted per node; the manager keeps tracks and
//   base values in flat lists with the known property named once (no maps of maps, no set per node
//   per run); the loader table is hashed; the node-loaded listener's cast is skipped for classes
//   known not to be one; `NodeLoader::onHandleProp` finds names by length. A profile after that: the
//   layout reads are 27 % of the run, of which the file's kept bytes
//   (`FileUtils::getSharedContents`, the change watch) 7 %, building nodes 13 % (the manager's
//   tracks and base values 4 %, loaders' properties 3 %, sprite and node making), the auto-play 2 %;
//   the map read 26 % (both sides), the log lines 8 %, tearing down the previous show 9 %. With the
//   whole layout read gone the ratio would still be near 5: reaching 4 next is outside the reader
//   (fewer log lines per show, cheaper node teardown, the file watch's read per kept file, the map
//   read).
// - Outside the layout reader:
// - The chapter map's 126 log lines a showing were all kept (since then debug lines, below), each
//   formatted once in place after the channel's prefix and written in one write, the coordinates
//   through `std::to_chars` (printf's "%f" digits; tests hold both forms and the showing's lines).
//   In a CPU profile of `BM_ShowChapter_Ratio` the log fell from 14 % to 8 % of the run, nearly all
//   of it the writes now. At load 19 to 25: show/read 8.65 to 8.97 (8.8 to 9.2 just before),
//   built/reused 4.20 to 4.55 (4.4), so neither goal is met from outside the reader. Left there, as
//   shares of the chapter map's run: the change watch's read per kept layout read (6 %, 40 a
//   showing; skipping it would miss a rewrite made just before), the last showing's teardown (10 %,
//   mostly freeing; the animation managers 3 %), the tile map's bytes copied out by
//   `FileUtils::getContents` for `TMXMapInfo::create` (4 %, plus 3.5 % of malloc consolidating the
//   teardown's freed chunks at that large allocation). In the bag: label layouts (7 % then, two a
//   label: when made and at its first property after the text ones; one now) and the rows' teardown
//   (5 %), beside the layout reads (50 %).
// - Debug lines and one look at the change watch:
// - Three steps, measured after each (median of five runs): the tile map parsed from
//   `FileUtils::getSharedContents`' kept bytes instead of a copy (within noise, 6.76 at load under
//   1); the showing's 126 lines of piece, line and dot places made `EngineLog::debug` lines,
//   filtered out by default and not formatted while off (5.64); the map and the stages' 80 layout
//   reads of a showing made in one `FileUtils::ReadBatch`, so the change watch's pending events are
//   read once for the whole build instead of once per read (4.96; a change made during the build is
//   seen by the next read after it, and reads outside a batch are as before). The missing dot
//   texture and the Lua event stay logged. `bench_itembag`'s built/reused stayed 3.7 to 4.0 over the
//   same runs. A profile after the three (`perf record --call-graph dwarf`, shares of the whole run,
//   show side near 80 %): the map read 33 % (both sides, the same work), the stage nodes 36 % (their
//   three animation files each, 32 % in the layout reads, node building 20 % of it), the last
//   showing's teardown 10 % (the exit and cleanup walks 7 %: the action manager's linear lookup per
//   node on exit, cleanup and again in each linked node's destructor, and a child copy per walk;
//   freeing 3 %), the buildings' layouts 4 %, the dot batch's missing texture looked up on every
//   search path 1.5 %, the progress drawn 4 %. Reaching 4 needs some 17 % of the show side gone: the
//   action manager's lookups by target (an index instead of a scan, no purge per removal) and walks
//   without child copies would give a few points; the rest is the stage nodes' layout reads.
// - The nodes' teardown:
// - The action manager found a target's entry by a scan of every entry, on each node's exit (pause),
//   cleanup (removal), destruction and enter (resume), and purged the whole list at every removal;
//   each life-cycle walk copied and retained its node's children. Now the entries are filed in a
//   flat hash table by target (`TargetIndex`: open addressing, a multiply and a probe or two, no
//   node per key), an entry emptied outside a step leaves the index at once and the ordered list
//   only once dropped entries are half of it, and a node never linked to the action manager or the
//   scheduler (most nodes: sprites, labels) is answered from its flag without a lookup. The enter,
//   exit and cleanup walks go by index over the child list and copy nothing; a callback that changes
//   the walked node's children makes the node keep the rest of the walk (retained) just before the
//   change, so each walk still calls exactly the children it found at its start. The step order,
//   pauses, removals during a step, re-adding and targets freed with running actions are as before
//   (the new walk and step tests pass on the code before as well). show/read went from 4.85 to 4.42
//   (medians of five alternate runs). A profile after it (`perf record --call-graph dwarf`, shares
//   of the whole run): the last showing's teardown is 8 % (10 % before): the walks 4 % (7 % before;
//   the actions' own release 1.3 % of it), freeing the nodes 4 %. Reaching 4 needs some 10 % of the
//   show side gone: the stage nodes' layout reads (`AnimateActionManager::createAnimateNode` is a
//   third of the run) and the map read are what is left.
// - The stage nodes' tracks:
// - Each stage node reads three animation files, and the stars' file has 18 tracks on three nodes:
//   every read added each track alone (its place found among the node's tracks by name, the list
//   grown, its keyframes checked for time order) after reading the node's base value of its property
//   and filing it (six times for the same "visible" of one node). A digested node's memo now holds
//   its tracks as one `AnimationManager::TrackSet`, put in the timeline's order once (a list given
//   again for the same sequence and property replacing the earlier, as before), with the properties
//   whose base values are read; a read adds it in one go (`addTracks`: each base value read once
//   from the built node, the tracks copied as one list; a node that already has tracks gets them
//   merged one by one). A memo with a track that fails the build keeps the track-by-track path, so a
//   failing read stops where it did. A test runs two managers side by side, one given the tracks one
//   by one and one the set, through four sequence runs, on a node with and without an earlier track.
//   Beside it: a sequence keeps its steps in one list (one allocation instead of four lists grown
//   one by one), the loader table registers a name with one lookup, a layout's path is built in one
//   string, a child list starts with room for four, and a stage node removes its observers once (on
//   exit, or when freed without having left). In CPU samples (`perf record --call-graph dwarf`,
//   shares of the whole run), the stage nodes' animation reads went from 37 % to 26 %, the node
//   building in them from 21 % to 12 % (the tracks from about 12 % to 3 %); show/read in samples
//   3.7. `bench_itembag`'s built/reused went from a median of 3.58 to 3.73 over the same alternate
//   runs (3.50 to 3.67, against 3.71 to 3.75): both sides are faster (from the run times, the built
//   side by 3.5 %, the reused side by 7 %), the reused one more.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchMapFolder.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "CopySceneLayer.h"
#include "GamePassInfo.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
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

engine::Texture2D* whitePicture(const std::string& key, int w, int h) {
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4, 0xff);
    image->initWithRawData(pixels.data(), w, h);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, key);
    image->release();
    return texture;
}

void addFrame(engine::Texture2D* texture, const std::string& name, float x, float w, float h) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(x, 0, w, h), false, engine::Vec2(),
                                    engine::Size(w, h)),
        name);
}

void addFrame(const std::string& name, int w, int h) {
    addFrame(whitePicture("bench-" + name, w, h), name, 0, float(w), float(h));
}

// The path dots are batched on the chapter map's dot sheet, as the game's art
// has it: both dot frames cut from the one picture the batch is made on (a dot
// on another picture is refused by the batch).
bool addDotSheet(benchmark::State& state) {
    constexpr const char* kSheet = "images/dian-a.pkm";
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(16 * 8 * 4, 0xff);
    engine::Texture2D* sheet = image->initWithRawData(pixels.data(), 16, 8)
                                   ? engine::TextureCache::getInstance()->addUIImage(image, kSheet)
                                   : nullptr;
    image->release();
    if (sheet == nullptr) {
        state.SkipWithError("no picture for the dot sheet");
        return false;
    }
    addFrame(sheet, "bench_dim.png", 0, 8, 8);
    addFrame(sheet, "bench_lit.png", 8, 8, 8);
    return true;
}

// Every engine log line while it is installed: the first one kept, all counted.
class LogWatch {
  public:
    LogWatch() {
        engine::EngineLog::setSink([this](const std::string& line) {
            if (_count++ == 0) {
                _first = line;
            }
        });
    }
    ~LogWatch() { engine::EngineLog::setSink(nullptr); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    size_t count() const { return _count; }
    const std::string& first() const { return _first; }

  private:
    size_t _count = 0;
    std::string _first;
};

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
    engine::Director* director = ZovBench::startPortraitDirector();
    ZovBench::MapFolder map;
    if (!map.write(state, "/tmp/zov_bench_chaptermap.XXXXXX", "bench_chapter.tmx", chapterMap(),
                   ZOV_GENERATED_ASSETS)) {
        return;
    }
    if (!loadTables(state)) {
        return;
    }
    app::installUiServices();
    addFrame("bench_bg.png", 640, 251);
    addFrame("bench_house.png", 100, 80);
    if (!addDotSheet(state)) {
        return;
    }
    // The chapter's event goes to the scripts, which the game always has.
    if (engine::LuaEngine::getInstance()->executeString("function enterStoryMap(chapter, state) end") != 0) {
        state.SkipWithError("the scripts' enterStoryMap was not defined");
        return;
    }
    // Half the chapter passed, as a player in the middle of it.
    GamePassInfo::destroy();
    GamePassInfo* store = GamePassInfo::instance();
    for (uint32_t i = 0; i < kStages / 2; ++i) {
        store->addToUnlocData(kFirst + i, 1 + i % 3, false);
    }
    store->setChapterPlay(kChapter);
    CopySceneLayer* layer = CopySceneLayer::create();
    director->getRunningScene()->addChild(layer);
    // A line logged would be timed instead of the showing (a missing picture
    // is looked for again on every showing): the showing and the loop log none.
    LogWatch log;
    layer->showCopyLayer(kChapter, false);
    if (layer->getCopySceneCell(int32_t(kFirst + kStages - 1)) == nullptr ||
        layer->getPathLines().size() != kStages || layer->getDotsBatch()->getChildrenCount() != kStages * 5) {
        state.SkipWithError("the chapter's stages, lines or dots were not all built");
        return;
    }
    if (log.count() != 0) {
        state.SkipWithError(("a showing logs \"" + log.first() + "\"").c_str());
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
    if (log.count() != 0) {
        state.SkipWithError(
            ("the timed loop logged " + std::to_string(log.count()) + " lines, first \"" + log.first() + "\"")
                .c_str());
    }
    layer->removeFromParent();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_ShowChapter_Ratio);

}  // namespace
