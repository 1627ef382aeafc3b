// Pack lookups against a std::unordered_map index of the same names (the
// Lookup_Ratio pairs interleave both and give the ratio), and a
// resource lookup of an absent name across all five places. Figures that
// matter are the ratios pack / map (goal: within 2x for exists and open of a
// present and an absent member); the map reader opens and reads the same file
// for a present member, as a reader with its own index would.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `pack/map` (`BM_Lookup_Ratio/repeat`, `/new`): baseline name normalised by a plain loop +
//   `unordered_map` find; goal ≤ 2; last run 0.53, 0.56.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FilePack.h"
#include "MemStream.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "ZovPackArchive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 2000;

std::string memberName(int i) {
    char text[64];
    std::snprintf(text, sizeof(text), "images/ui/icon_%04d.png", i);
    return text;
}

struct PackFixture {
    std::string dir;
    std::string path;
    std::unordered_map<std::string, Zov::ObjHead> index;
    std::vector<std::string> present;  // names made once, so the loops time only the lookups
    std::vector<std::string> absent;

    PackFixture() {
        std::string tmpl = (fs::temp_directory_path() / "zov_bench_pack_XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = dir + "/a.fo";
        Zov::FilePack pack(path, true);
        std::string bytes(256, 'p');
        for (int i = 0; i < kMembers; ++i) {
            std::string name = memberName(i);
            Zov::ObjHead head;
            std::strncpy(head.fileName, name.c_str(), sizeof(head.fileName) - 1);
            head.size = head.orginalSize = static_cast<uint32_t>(bytes.size());
            pack.packFile(name, bytes.data(), head.size, head);
            index[name] = head;
            present.push_back(name);
            absent.push_back(memberName(kMembers + i));
        }
    }
    ~PackFixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

PackFixture& fixture() {
    static PackFixture f;
    return f;
}

void BM_Exists_Present_Pack(benchmark::State& state) {
    auto& f = fixture();
    Zov::FilePack pack(f.path, true);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack.exists(f.present[i++ % kMembers]));
    }
}

void BM_Exists_Present_Map(benchmark::State& state) {
    auto& f = fixture();
    auto& index = f.index;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.count(f.present[i++ % kMembers]));
    }
}

void BM_Exists_Absent_Pack(benchmark::State& state) {
    auto& f = fixture();
    Zov::FilePack pack(f.path, true);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack.exists(f.absent[i++ % kMembers]));
    }
}

void BM_Exists_Absent_Map(benchmark::State& state) {
    auto& f = fixture();
    auto& index = f.index;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.count(f.absent[i++ % kMembers]));
    }
}

void BM_Open_Present_Pack(benchmark::State& state) {
    auto& f = fixture();
    Zov::FilePack pack(f.path, true);
    int i = 0;
    for (auto _ : state) {
        bool ok = pack.open(f.present[i++ % kMembers], false, 0, Zov::FilePack::kWholeMember);
        benchmark::DoNotOptimize(ok);
        pack.release_stream();
    }
}

void BM_Open_Present_Map(benchmark::State& state) {
    auto& f = fixture();
    int i = 0;
    for (auto _ : state) {
        auto it = f.index.find(f.present[i++ % kMembers]);
        std::FILE* file = std::fopen(f.path.c_str(), "rb");
        auto stream = std::make_unique<Zov::MemStream>(it->second.size);
        fseeko(file, Zov::FilePack::kDataOffset + it->second.offset, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(stream->data(), 1, it->second.size, file));
        std::fclose(file);
    }
}

void BM_Open_Absent_Pack(benchmark::State& state) {
    auto& f = fixture();
    Zov::FilePack pack(f.path, true);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack.open(f.absent[i++ % kMembers], false, 0, 0xFFFFFFFF));
    }
}

void BM_Open_Absent_Map(benchmark::State& state) {
    auto& f = fixture();
    auto& index = f.index;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.find(f.absent[i++ % kMembers]) != index.end());
    }
}

// Pack against map on the same list of names, interleaved: each iteration
// runs the whole list through FilePack::exists and through the baseline
// (name normalised by a plain loop - lower case, '\\' read as '/' - then an
// unordered_map find), alternating which goes first; the counter is pack/map
// (goal: at most 2). "repeat" cycles 4,000 names (present and absent), so a
// pack's memo holds them all; "new" runs 24,000 distinct names, half of them
// spellings of present members, half absent, that no memo can hold.
std::string normalised(const std::string& name) {
    std::string key(name);
    for (char& c : key) {
        c = c == '\\' ? '/' : (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return key;
}

std::vector<std::string> lookupNames(bool fresh) {
    std::vector<std::string> names;
    if (!fresh) {
        for (int i = 0; i < kMembers; ++i) {
            names.push_back(fixture().present[i]);
            names.push_back(fixture().absent[i]);
        }
        return names;
    }
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < kMembers; ++i) {
            std::string present = memberName(i);
            // A different spelling of the same member in each round.
            for (size_t c = 0; c < present.size(); ++c) {
                if ((round >> (c % 3)) & 1 && present[c] >= 'a' && present[c] <= 'z') {
                    present[c] = char(present[c] - 'a' + 'A');
                }
            }
            if (round >= 3) {
                present[6] = '\\';
            }
            names.push_back(present);
            names.push_back(memberName(kMembers * (2 + round) + i));
        }
    }
    return names;
}

using Clock = std::chrono::steady_clock;

void BM_Lookup_Ratio(benchmark::State& state, bool fresh) {
    auto& f = fixture();
    const std::vector<std::string> names = lookupNames(fresh);
    std::unordered_map<std::string, Zov::ObjHead> index;
    for (const auto& e : f.index) {
        index[normalised(e.first)] = e.second;
    }
    Zov::FilePack pack(f.path, true);
    Clock::duration packTime{}, mapTime{};
    size_t packFound = 0, mapFound = 0;
    bool packFirst = false;
    for (auto _ : state) {
        packFirst = !packFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isPack = (side == 0) == packFirst;
            const auto t0 = Clock::now();
            if (isPack) {
                for (const std::string& name : names) {
                    packFound += pack.exists(name) ? 1 : 0;
                }
            } else {
                for (const std::string& name : names) {
                    mapFound += index.count(normalised(name));
                }
            }
            (isPack ? packTime : mapTime) += Clock::now() - t0;
        }
    }
    if (packFound != mapFound) {
        state.SkipWithError("the pack and the map disagree");
    }
    state.counters["pack/map"] = double(packTime.count()) / double(mapTime.count());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(names.size()));
}
BENCHMARK_CAPTURE(BM_Lookup_Ratio, repeat, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lookup_Ratio, new, true)->Unit(benchmark::kMillisecond);

// The same lookups through the archive, which holds its mutex around every
// pack call: the uncontended lock is part of what a reader pays.
Zov::ZovPackArchive& archive() {
    static Zov::ZovPackArchive* a = [] {
        auto* made = new Zov::ZovPackArchive("a.fo", "ZovPack");
        made->setPath(fixture().dir);
        made->load();
        return made;
    }();
    return *a;
}

void BM_Exists_Present_Archive(benchmark::State& state) {
    auto& f = fixture();
    auto& a = archive();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.exists(f.present[i++ % kMembers]));
    }
}

void BM_Exists_Absent_Archive(benchmark::State& state) {
    auto& f = fixture();
    auto& a = archive();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.exists(f.absent[i++ % kMembers]));
    }
}

// Update pack, update directory, general pack in Root, package, base directory.
class BenchPackage : public Zov::PackageReader {
  public:
    bool getFileData(const std::string& entry, std::string& out) override {
        auto it = entries.find(entry);
        if (it == entries.end()) {
            return false;
        }
        out = it->second;
        return true;
    }
    void getEntryNames(std::vector<std::string>& out) override {
        for (const auto& e : entries) {
            out.push_back(e.first);
        }
    }
    std::unordered_map<std::string, std::string> entries{{"assets/data/images/x.png", "x"}};
};

class BenchEngine : public Zov::ResourceEngine {
  public:
    explicit BenchEngine(std::string dir) : _dir(std::move(dir)) {}
    std::string getResourcePath() override { return _dir + "/game.apk"; }
    std::string getWritablePath() override { return _dir + "/writable/"; }
    void setResourceHook(Zov::ResourceManager*) override {}
    std::unique_ptr<Zov::PackageReader> openPackage(const std::string&) override {
        return std::make_unique<BenchPackage>();
    }
    void log(const std::string&) override {}

  private:
    std::string _dir;
};

void BM_Resource_Absent_FivePlaces(benchmark::State& state) {
    auto& f = fixture();
    fs::create_directories(f.dir + "/writable/Root");
    fs::create_directories(f.dir + "/game.apk");
    fs::copy_file(f.path, f.dir + "/writable/images.fo", fs::copy_options::overwrite_existing);
    fs::copy_file(f.path, f.dir + "/writable/Root/images.fo", fs::copy_options::overwrite_existing);
    std::FILE* list = std::fopen((f.dir + "/game.apk/resources.xml").c_str(), "wb");
    std::fputs(
        "<r><group name=\"Update\"><archive type=\"ZovPack\" name=\"images.fo\"/></group>"
        "<group name=\"General\"><archive type=\"ZovPack\" name=\"images.fo\"/></group></r>",
        list);
    std::fclose(list);
    Zov::ResourceManager* rm = Zov::ResourceManager::instance();
    rm->setEngine(std::make_unique<BenchEngine>(f.dir));
    rm->init();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rm->open("images/ui/absent_" + std::to_string(i++ % 1000) + ".png", "rb", 0, 0xFFFFFFFF));
    }
    Zov::ResourceManager::destroy();
}

// The cost of one failed open on the same file system, for scale.
void BM_Fopen_Absent(benchmark::State& state) {
    std::string path = fixture().dir + "/nothing_here.png";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(f);
    }
}

}  // namespace

BENCHMARK(BM_Exists_Present_Map);
BENCHMARK(BM_Exists_Present_Pack);
BENCHMARK(BM_Exists_Absent_Map);
BENCHMARK(BM_Exists_Absent_Pack);
BENCHMARK(BM_Open_Present_Map);
BENCHMARK(BM_Open_Present_Pack);
BENCHMARK(BM_Open_Absent_Map);
BENCHMARK(BM_Open_Absent_Pack);
BENCHMARK(BM_Exists_Present_Archive);
BENCHMARK(BM_Exists_Absent_Archive);
BENCHMARK(BM_Fopen_Absent);
BENCHMARK(BM_Resource_Absent_FivePlaces);
