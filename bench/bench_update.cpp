// The update service's start-up check of the file list against the local
// copies, for 5,000 and 20,000 records, loose files and pack members, against
// an independent once-loaded index built from the same files with zlib's
// crc32 (see baselineWalk); the Ratio benchmarks give check/baseline from
// interleaved runs. The plain form (re-reading a pack's index per member) is
// measured alongside to show what keeping the index saves.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `check/baseline` (`BM_Ratio/loose`, `/packed`, 5,000 and 20,000 records): baseline an
//   independent once-loaded index of the same files and zlib's `crc32`; goal ≤ 1.3; last run 0.87,
//   0.85; 1.07, 1.10.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FilePack.h"
#include "FileVersionInfoList.h"
#include "LocalVersionCheck.h"
#include "StringHash.h"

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

size_t checkWalk(const Fixture& f);

void BM_Check(benchmark::State& state, bool packed) {
    const Fixture& f = fixture(int(state.range(0)), packed);
    for (auto _ : state) {
        if (checkWalk(f) != 0) {
            state.SkipWithError("a record was found stale");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.records.size()));
}

// Baseline: the same walk by the plainest means. Each pack's entry table is
// read once with fread and decoded into an unordered_map by upper-cased,
// backslashed name (nothing of FilePack); loose files are stat'ed in the
// update directory, then stat'ed, fread into one buffer and summed with zlib's
// crc32 in the base directory.
struct PlainIndex {
    struct Entry {
        uint32_t size = 0;
        uint32_t crc = 0;
    };
    std::unordered_map<std::string, Entry> entries;
};

std::string plainKey(const char* name, size_t length) {
    std::string key(name, length);
    for (char& c : key) {
        c = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return key;
}

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

PlainIndex plainIndex(const std::string& path) {
    PlainIndex index;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return index;
    }
    std::vector<unsigned char> table(Zov::StringHash::kTableSize * Zov::FilePack::kEntrySize);
    if (std::fseek(in, long(Zov::FilePack::kEntryTableOffset), SEEK_SET) == 0 &&
        std::fread(table.data(), 1, table.size(), in) == table.size()) {
        for (size_t i = 0; i < Zov::StringHash::kTableSize; ++i) {
            const unsigned char* e = &table[i * Zov::FilePack::kEntrySize];
            const uint32_t size = le32(e + 112);
            if (size != 0) {
                const char* name = reinterpret_cast<const char*>(e + 8);
                index.entries[plainKey(name, strnlen(name, 100))] = {size, le32(e + 124)};
            }
        }
    }
    std::fclose(in);
    return index;
}

size_t baselineWalk(const Fixture& f, bool packed, std::vector<unsigned char>& buffer) {
    std::unordered_map<std::string, PlainIndex> packs[2];
    size_t needed = 0;
    for (const Zov::FileVersion& r : f.records) {
        const char* name = r.fileName;
        bool match = false;
        if (packed) {
            const char* slash = std::strchr(name, '/');
            const std::string pack(name, size_t(slash - name));
            const std::string key = plainKey(slash + 1, std::strlen(slash + 1));
            for (int d = 0; d < 2 && !match; ++d) {
                auto it = packs[d].find(pack);
                if (it == packs[d].end()) {
                    it = packs[d]
                             .emplace(pack, plainIndex((d == 0 ? f.update : f.base) + "/" + pack + ".fo"))
                             .first;
                }
                const auto e = it->second.entries.find(key);
                match = e != it->second.entries.end() && e->second.size == r.size && e->second.crc == r.crc;
            }
        } else {
            struct stat st;
            const bool inUpdate = ::stat((f.update + "/" + name).c_str(), &st) == 0;
            benchmark::DoNotOptimize(inUpdate);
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
    return needed;
}

void BM_Baseline(benchmark::State& state, bool packed) {
    const Fixture& f = fixture(int(state.range(0)), packed);
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        if (baselineWalk(f, packed, buffer) != 0) {
            state.SkipWithError("a record was found stale");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.records.size()));
}

size_t checkWalk(const Fixture& f) {
    Zov::LocalVersionCheck check(f.update, f.base);
    size_t needed = 0;
    for (const Zov::FileVersion& r : f.records) {
        needed += check.isNeeded(r) ? 1 : 0;
    }
    return needed;
}

using Clock = std::chrono::steady_clock;

// Both walks in every iteration, alternating which goes first; the figure
// is check/baseline (goal: at most 1.3).
void BM_Ratio(benchmark::State& state, bool packed) {
    const Fixture& f = fixture(int(state.range(0)), packed);
    std::vector<unsigned char> buffer;
    Clock::duration check{}, base{};
    bool checkFirst = false;
    for (auto _ : state) {
        checkFirst = !checkFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isCheck = (side == 0) == checkFirst;
            const auto t0 = Clock::now();
            const size_t needed = isCheck ? checkWalk(f) : baselineWalk(f, packed, buffer);
            (isCheck ? check : base) += Clock::now() - t0;
            if (needed != 0) {
                state.SkipWithError("a record was found stale");
            }
        }
    }
    state.counters["check/baseline"] = double(check.count()) / double(base.count());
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
BENCHMARK_CAPTURE(BM_Ratio, loose, false)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ratio, packed, true)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerMemberIndex)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
