// The update service's start-up check of the file list against the local
// copies, for 5,000 and 20,000 records, loose files and pack members. The
// baseline is the same check with each pack's index loaded once into memory
// and zlib's crc32 called directly; the figure is the check's time over the
// baseline's. The plain form (re-reading a pack's index per member) is
// measured alongside to show what keeping the index saves.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FilePack.h"
#include "FileVersionInfoList.h"
#include "LocalVersionCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPerPack = 5000;  // a pack holds at most 8000 members

struct Fixture {
    std::string root, base, update;
    std::vector<Zov::FileVersion> records;
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

std::string contents(int i) {
    return "file " + std::to_string(i) + std::string(200 + i % 50, char('a' + i % 26));
}

// Built once per (count, packed) and kept for the run.
const Fixture& fixture(int count, bool packed) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> built;
    auto& slot = built[{count, packed}];
    if (slot) {
        return *slot;
    }
    slot = std::make_unique<Fixture>();
    Fixture& f = *slot;
    f.root = (fs::temp_directory_path() / ("zov-bench-update-" + std::to_string(getpid()) + "-" +
                                           std::to_string(count) + (packed ? "p" : "l")))
                 .string();
    f.base = f.root + "/base";
    f.update = f.root + "/update";
    fs::create_directories(f.base + "/images");
    fs::create_directories(f.update);
    std::map<std::string, std::unique_ptr<Zov::FilePack>> packs;
    for (int i = 0; i < count; ++i) {
        const std::string body = contents(i);
        Zov::FileVersion r;
        r.size = r.unpackedSize = uint32_t(body.size());
        r.crc = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        r.compressType = 9;
        if (packed) {
            const std::string pack = "p" + std::to_string(i / kPerPack);
            const std::string member = "m" + std::to_string(i) + ".png";
            r.setName(pack + "/" + member);
            auto& p = packs[pack];
            if (!p) {
                p = std::make_unique<Zov::FilePack>(f.base + "/" + pack + ".fo", true);
            }
            Zov::ObjHead head;
            std::snprintf(head.fileName, sizeof head.fileName, "%s", member.c_str());
            head.size = head.orginalSize = r.size;
            head.crc = r.crc;
            head.compressType = 9;
            p->packFile(member, body.data(), uint32_t(body.size()), head);
        } else {
            const std::string name = "images/f" + std::to_string(i) + ".png";
            r.setName(name);
            FILE* out = std::fopen((f.base + "/" + name).c_str(), "wb");
            std::fwrite(body.data(), 1, body.size(), out);
            std::fclose(out);
        }
        f.records.push_back(r);
    }
    return f;
}

void BM_Check(benchmark::State& state, bool packed) {
    const Fixture& f = fixture(int(state.range(0)), packed);
    for (auto _ : state) {
        Zov::LocalVersionCheck check(f.update, f.base);
        size_t needed = 0;
        for (const Zov::FileVersion& r : f.records) {
            needed += check.isNeeded(r) ? 1 : 0;
        }
        if (needed != 0) {
            state.SkipWithError("a record was found stale");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.records.size()));
}

// The same walk with each pack's whole file held in memory and zlib's crc32.
void BM_Baseline(benchmark::State& state, bool packed) {
    const Fixture& f = fixture(int(state.range(0)), packed);
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        std::map<std::string, std::unique_ptr<Zov::FilePack>> packs;
        size_t needed = 0;
        for (const Zov::FileVersion& r : f.records) {
            const std::string name = r.name();
            const size_t slash = name.find('/');
            bool match = false;
            if (packed) {
                // The update directory holds no copy: only the base pack is asked.
                auto& p = packs[name.substr(0, slash)];
                if (!p) {
                    p = std::make_unique<Zov::FilePack>(f.base + "/" + name.substr(0, slash) + ".fo", true);
                    p->cache(nullptr, 0);
                }
                const Zov::ObjHead head = p->findHeader(name.substr(slash + 1));
                match = head.size == r.size && head.crc == r.crc;
            } else {
                struct stat st;
                const bool inUpdate = ::stat((f.update + "/" + name).c_str(), &st) == 0;
                (void)inUpdate;
                const std::string path = f.base + "/" + name;
                if (::stat(path.c_str(), &st) == 0 && uint64_t(st.st_size) == r.unpackedSize) {
                    buffer.resize(r.unpackedSize);
                    FILE* in = std::fopen(path.c_str(), "rb");
                    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
                    std::fclose(in);
                    match = got == buffer.size() && crc32(0L, buffer.data(), uInt(got)) == r.crc;
                }
            }
            needed += match ? 0 : 1;
        }
        if (needed != 0) {
            state.SkipWithError("a record was found stale");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.records.size()));
}

// Every member looked up with a fresh index read from the pack file.
void BM_PerMemberIndex(benchmark::State& state) {
    const Fixture& f = fixture(int(state.range(0)), true);
    for (auto _ : state) {
        size_t needed = 0;
        for (const Zov::FileVersion& r : f.records) {
            const std::string name = r.name();
            const size_t slash = name.find('/');
            Zov::FilePack pack(f.base + "/" + name.substr(0, slash) + ".fo", true);
            const Zov::ObjHead head = pack.getFileHeader(name.substr(slash + 1));
            needed += head.size == r.size && head.crc == r.crc ? 0 : 1;
        }
        benchmark::DoNotOptimize(needed);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.records.size()));
}

BENCHMARK_CAPTURE(BM_Check, loose, false)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Baseline, loose, false)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, packed, true)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Baseline, packed, true)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerMemberIndex)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
