// Loading a stage's three areas (map file parse, spots, heroes, obstacles,
// enemies and slab placed) against a bare XMLParser::load_from_memory of the
// same three map files. The figure is the counter "load/parse" of
// BM_LoadAreas_Ratio (goal: at most 3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `load/parse` (`BM_LoadAreas_Ratio`): baseline a bare `XMLParser::load_from_memory` of the same
//   three map files, against loading the stage's three areas (spots read, every unit and tile object
//   placed); goal ≤ 3; last run 2.56.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchAreaMap.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "GameScene.h"
#include "MemStream.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "XMLParser.h"
#include "areadata.pb.h"
#include "mapdata.pb.h"
#include "unitdata.pb.h"

namespace {

namespace fs = std::filesystem;

std::string spot(int x, int y, const char* property, int rate) {
    return "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"><properties><property name=\"" + property + "\" value=\"" + std::to_string(rate) +
           "\"/></properties></object>";
}

// A 9 x 9 area in the editor's layout: a tile layer and the four spot groups.
std::string areaFile(int seed) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map width=\"9\" height=\"9\" tilewidth=\"160\" "
        "tileheight=\"160\"><tileset firstgid=\"1\" name=\"g\"/><layer name=\"ground\" width=\"9\" "
        "height=\"9\"><data encoding=\"csv\">";
    for (int i = 0; i < 81; ++i) {
        out += i == 0 ? "1" : ",1";
    }
    out += "</data></layer>";
    const std::pair<const char*, const char*> groups[] = {{"zhangaiwu", "obstacleRate"},
                                                          {"guaiwu", "monsterRate"},
                                                          {"shiban", "shibanRate"},
                                                          {"aixin", "aixinRate"}};
    int k = seed;
    for (const auto& [group, property] : groups) {
        out += std::string("<objectgroup name=\"") + group + "\">";
        for (int i = 0; i < 8; ++i, ++k) {
            out += spot((k * 7 % 9) * 160, (k * 5 % 5 + 1) * 160, property, 1 + k % 9);
        }
        out += "</objectgroup>";
    }
    return out + "</map>";
}

// The rows with every required column given its default, as a full table
// file has them; empty (and `refused` named) when the store would refuse them.
template <class Table>
std::string bytes(Table table, std::string* refused) {
    ZovBench::completeRows(table);
    if (!table.IsInitialized()) {
        *refused = table.GetTypeName();
        return std::string();
    }
    return table.SerializeAsString();
}

struct Stage {
    Stage() {
        char pattern[] = "/tmp/zov-bench-battle-XXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir + "/data/map");
        for (int a = 0; a < 3; ++a) {
            files.push_back(areaFile(a * 11));
            FILE* f = std::fopen((dir + "/data/map/a" + std::to_string(a) + ".tmx").c_str(), "wb");
            std::fwrite(files.back().data(), 1, files.back().size(), f);
            std::fclose(f);
        }
        Zov::ResourceManager::instance()->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(dir + "/", dir + "/writable/"));
        Zov::ResourceManager::instance()->init();

        pb::unitdata units;
        for (uint32_t id : {1u, 2u}) {
            auto* row = units.add_datas();
            row->set_tbxid(id);
            row->set_id(id);
            row->set_scale(id);
        }
        pb::mapdata maps;
        auto* map = maps.add_datas();
        map->set_tbxid(1);
        map->set_areaid("[1, 2, 3]");
        pb::areadata areas;
        for (uint32_t a = 1; a <= 3; ++a) {
            auto* row = areas.add_datas();
            row->set_tbxid(a);
            row->set_id(a);
            row->set_type(a == 2 ? 1 : 0);
            row->set_factor(1000);
            row->set_tmx("map/a" + std::to_string(a - 1) + ".tmx");
            row->set_obstacleid("[{\"id\": 7, \"num\": 4, \"rate\": 600}]");
        }
        const std::string unitBytes = bytes(units, &refused);
        const std::string mapBytes = bytes(maps, &refused);
        const std::string areaBytes = bytes(areas, &refused);
        ZovBench::loadBattleTables(unitBytes, mapBytes, areaBytes);
        if (refused.empty() && (tbx::tables::unitdata.datas_size() != units.datas_size() ||
                                tbx::tables::mapdata.datas_size() != maps.datas_size() ||
                                tbx::tables::areadata.datas_size() != areas.datas_size())) {
            refused = "a table the store did not keep whole";
        }

        message.set_mapid(1);
        for (uint32_t v : {3u, 9u, 27u, 81u, 243u, 729u, 5u, 17u}) {
            message.add_random_value(v);
        }
        for (uint32_t x : {0u, 1u}) {
            auto* hero = message.add_atkteam();
            hero->set_baseid(1);
            hero->set_maxhp(10);
            hero->set_posx(x);
        }
        for (uint32_t a = 1; a <= 3; ++a) {
            auto* area = message.add_area();
            area->set_area(a);
            area->set_haveboard(true);
            for (uint32_t n = 0; n < 3; ++n) {
                auto* npc = area->add_npcdata()->mutable_npcinfo();
                npc->set_baseid(n == 2 ? 2 : 1);
                npc->set_maxhp(100);
                npc->set_posx(n);
                npc->set_posy(n);
            }
        }
    }
    ~Stage() {
        Zov::ResourceManager::destroy();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
    std::vector<std::string> files;
    msg::RefreshMapData message;
    std::string refused;  // a table the store refused: no figure is taken
};

// False, with the benchmark stopped, when the stage's tables were refused.
bool ready(benchmark::State& state, const Stage& s) {
    if (!s.refused.empty()) {
        state.SkipWithError(("the table store refuses " + s.refused).c_str());
        return false;
    }
    return true;
}

Stage& stage() {
    static Stage s;
    return s;
}

// The baseline: the three files parsed from memory, nothing read from them.
void parseAreaFiles(const Stage& s) {
    for (const std::string& file : s.files) {
        Zov::XMLParser doc;
        doc.load_from_memory(file.data(), file.size());
        benchmark::DoNotOptimize(doc.root());
    }
}

// The stage's three areas loaded: read through the resource manager, parsed,
// spots read and every unit and tile object placed.
void loadAreas(const Stage& s) {
    GameScene scene(1);
    scene.initWithMapData(s.message);
    scene.setAreaOver(true);
    scene.nextMapArea();
    scene.setAreaOver(true);
    scene.nextMapArea();
    benchmark::DoNotOptimize(scene.getAreaId());
}

void BM_ParseAreaFiles(benchmark::State& state) {
    Stage& s = stage();
    if (!ready(state, s)) {
        return;
    }
    for (auto _ : state) {
        parseAreaFiles(s);
    }
}
BENCHMARK(BM_ParseAreaFiles);

void BM_LoadAreas(benchmark::State& state) {
    Stage& s = stage();
    if (!ready(state, s)) {
        return;
    }
    for (auto _ : state) {
        loadAreas(s);
    }
}
BENCHMARK(BM_LoadAreas);

void BM_LoadAreas_Ratio(benchmark::State& state) {
    Stage& s = stage();
    if (!ready(state, s)) {
        return;
    }
    ZovBench::timeRatio(
        state, "load/parse", [&s] { loadAreas(s); }, [&s] { parseAreaFiles(s); });
}
BENCHMARK(BM_LoadAreas_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
