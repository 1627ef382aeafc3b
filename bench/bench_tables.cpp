// The game-design table store against bare protobuf.
//
// Loading: all 133 tables from synthetic data of realistic size (100 to about
// 1,000 rows a table, every field set) through tbx::mgr, against the bare
// ParseFromArray of the same bytes into one message per table. Both sides copy
// each file into a new[] buffer, as the store's reader does, so the ratio is
// what the store's indexing and bookkeeping cost: the goal is at most 1.2 for
// the first load of a run (FirstLoad in memory, LoadFiles from disk), when
// every row is new. The LoadAll and LoadFilesReload pairs reload tables that
// are already full, where protobuf reuses its rows but the index rebuilds
// every entry, so their ratio is higher.
// The Ratio benchmarks interleave the two sides in every iteration and report
// store/bare as a counter; the plain ones give each side's own time.
//
// Lookup: tbx::unitdata(id) against a raw find in an unordered_map of the same
// entries, with one id in ten missing.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `store/bare` (`BM_FirstLoad_Ratio`): baseline bare `ParseFromArray` of the same bytes (in
//   memory); goal ≤ 1.2; last run 1.08.
// - `store/bare` (`BM_LoadFiles_Ratio`): baseline `fread` of each file's size + `ParseFromArray`;
//   goal ≤ 1.2; last run 1.08.
// - `store/bare` (`BM_LoadAll_Ratio`, `BM_LoadFilesReload_Ratio`): baseline the same, reloading full
//   tables (the index rebuilds every entry); goal shown, no goal; last run 1.32, 1.30.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TableSchemas.h"
#include "XMLParser.h"

namespace gp = google::protobuf;

namespace {

struct Synthetic {
    std::vector<std::string> names;  // catalogue order
    std::vector<std::string> bytes;  // one encoded table message per table
    std::vector<std::unique_ptr<gp::Message>> bare;
    std::string indexXml;
    size_t totalBytes = 0;
};

void fillRow(gp::Message* row, unsigned id, std::mt19937& rng) {
    const gp::Descriptor* d = row->GetDescriptor();
    const gp::Reflection* r = row->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        const unsigned v = f->number() == 1 ? id : rng() % 100000;
        switch (f->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                r->SetUInt32(row, f, v);
                break;
            case gp::FieldDescriptor::CPPTYPE_INT32:
                r->SetInt32(row, f, static_cast<int>(v));
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                r->SetFloat(row, f, static_cast<float>(v) / 100.0f);
                break;
            default:  // texts: names, icons and lists such as "101:3;102:5"
                r->SetString(row, f, std::to_string(v) + ":" + std::to_string(v % 7) + ";" + f->name());
                break;
        }
    }
}

const Synthetic& synthetic() {
    static const Synthetic data = [] {
        Synthetic s;
        s.names = {
#define TBX_TABLE(name, row, key) #name,
#include "TableCatalogue.def"
#undef TBX_TABLE
        };
        std::mt19937 rng(12345);
        s.indexXml = "<tbx>";
        for (size_t t = 0; t < s.names.size(); ++t) {
            const gp::Descriptor* type =
                gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pb." + s.names[t]);
            std::unique_ptr<gp::Message> msg(
                gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
            const gp::FieldDescriptor* datas = type->field(0);
            const unsigned rows = 100 + static_cast<unsigned>((t * 131) % 900);
            for (unsigned i = 1; i <= rows; ++i) {
                fillRow(msg->GetReflection()->AddMessage(msg.get(), datas), i, rng);
            }
            s.bytes.push_back(msg->SerializeAsString());
            s.totalBytes += s.bytes.back().size();
            msg->Clear();
            s.bare.push_back(std::move(msg));
            s.indexXml += "<file name=\"pb." + s.names[t] + "\" path=\"" + s.names[t] + ".tbx\"/>";
        }
        s.indexXml += "</tbx>";
        return s;
    }();
    return data;
}

std::unique_ptr<unsigned char[]> copyOf(const std::string& bytes) {
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes.size()]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return buffer;
}

void bareParseAll(const Synthetic& s) {
    for (size_t t = 0; t < s.bytes.size(); ++t) {
        const std::unique_ptr<unsigned char[]> buffer = copyOf(s.bytes[t]);
        s.bare[t]->ParseFromArray(buffer.get(), static_cast<int>(s.bytes[t].size()));
    }
}

tbx::mgr::Reader memoryReader(const Synthetic& s) {
    std::unordered_map<std::string, size_t> byPath;
    for (size_t t = 0; t < s.names.size(); ++t) {
        byPath[s.names[t] + ".tbx"] = t;
    }
    return [&s, byPath](const std::string& path, unsigned char*& buffer, int& length) {
        const auto it = byPath.find(path);
        if (it == byPath.end()) {
            return;
        }
        buffer = copyOf(s.bytes[it->second]).release();
        length = static_cast<int>(s.bytes[it->second].size());
    };
}

void storeInitAll(const Zov::XMLParser& doc, const tbx::mgr::Reader& reader) {
    tbx::mgr::instance()->init(doc, reader);
}

void BM_LoadAll_BareParse(benchmark::State& state) {
    const Synthetic& s = synthetic();
    for (auto _ : state) {
        bareParseAll(s);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.totalBytes));
}
BENCHMARK(BM_LoadAll_BareParse)->Unit(benchmark::kMillisecond);

void BM_LoadAll_Store(benchmark::State& state) {
    const Synthetic& s = synthetic();
    Zov::XMLParser doc;
    doc.load_from_string(s.indexXml.c_str());
    const tbx::mgr::Reader reader = memoryReader(s);
    for (auto _ : state) {
        storeInitAll(doc, reader);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.totalBytes));
}
BENCHMARK(BM_LoadAll_Store)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

// Runs both sides once, in alternating order so neither always finds the
// allocator and caches as the other left them, and adds up each side's time.
template <class Bare, class Store>
void timeBoth(bool storeFirst, Clock::duration& bare, Clock::duration& store, Bare runBare, Store runStore) {
    for (int side = 0; side < 2; ++side) {
        const bool isStore = (side == 0) == storeFirst;
        const auto t0 = Clock::now();
        if (isStore) {
            runStore();
        } else {
            runBare();
        }
        (isStore ? store : bare) += Clock::now() - t0;
    }
}

void BM_LoadAll_Ratio(benchmark::State& state) {
    const Synthetic& s = synthetic();
    Zov::XMLParser doc;
    doc.load_from_string(s.indexXml.c_str());
    const tbx::mgr::Reader reader = memoryReader(s);
    Clock::duration bare{}, store{};
    bool storeFirst = false;
    for (auto _ : state) {
        timeBoth(
            storeFirst = !storeFirst, bare, store, [&] { bareParseAll(s); },
            [&] { storeInitAll(doc, reader); });
    }
    state.counters["store/bare"] = static_cast<double>(store.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_LoadAll_Ratio)->Unit(benchmark::kMillisecond);

// The first load of a run: every table starts empty, so both sides allocate
// every row. The store side loads fresh table objects of every catalogue type
// through load_table, the step init repeats per table; both sides free
// everything again inside the timing.
void bareParseFresh(const Synthetic& s) {
    std::vector<std::unique_ptr<gp::Message>> fresh;
    fresh.reserve(s.bytes.size());
    for (size_t t = 0; t < s.bytes.size(); ++t) {
        fresh.emplace_back(s.bare[t]->New());
        const std::unique_ptr<unsigned char[]> buffer = copyOf(s.bytes[t]);
        fresh.back()->ParseFromArray(buffer.get(), static_cast<int>(s.bytes[t].size()));
    }
}

template <class T, class Row>
std::shared_ptr<void> loadFresh(tbx::mgr& loader, const char* name, const tbx::mgr::Reader& reader) {
    auto tab = std::make_shared<tbx::table<T, Row>>();
    loader.load_table(name, *tab, reader);
    return tab;
}

void storeLoadFresh(tbx::mgr& loader, const tbx::mgr::Reader& reader) {
    std::vector<std::shared_ptr<void>> fresh;
    fresh.reserve(133);
#define TBX_TABLE(name, row, key) \
    fresh.push_back(loadFresh<pb::name, pb::name##_##row>(loader, "pb." #name, reader));
#include "TableCatalogue.def"
#undef TBX_TABLE
}

void BM_FirstLoad_Ratio(benchmark::State& state) {
    const Synthetic& s = synthetic();
    Zov::XMLParser doc;
    doc.load_from_string(s.indexXml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    const tbx::mgr::Reader reader = memoryReader(s);
    Clock::duration bare{}, store{};
    bool storeFirst = false;
    for (auto _ : state) {
        timeBoth(
            storeFirst = !storeFirst, bare, store, [&] { bareParseFresh(s); },
            [&] { storeLoadFresh(loader, reader); });
    }
    state.counters["store/bare"] = static_cast<double>(store.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_FirstLoad_Ratio)->Unit(benchmark::kMillisecond);

// The same from files on disk, through the store's start-up reader (files
// below the working directory). Baseline: fopen, fread of the file's size into
// a new[] buffer and ParseFromArray, per table. LoadFiles_Ratio is the first
// load (fresh tables on both sides; goal at most 1.2); LoadFilesReload_Ratio
// is the store's whole load() (index file, reads, decoding, indexing) over
// tables that are already full, against the baseline parsing into its kept
// messages.
struct OnDisk {
    std::filesystem::path dir;
    std::filesystem::path was;
    OnDisk() {
        dir = std::filesystem::temp_directory_path() / ("zov_bench_tables_" + std::to_string(::getpid()));
        const Synthetic& s = synthetic();
        std::filesystem::create_directories(dir / "datas/tbx");
        std::ofstream(dir / "datas/tbx/tbx.xml") << s.indexXml;
        for (size_t t = 0; t < s.names.size(); ++t) {
            std::ofstream(dir / "datas/tbx" / (s.names[t] + ".tbx"), std::ios::binary) << s.bytes[t];
        }
        was = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    ~OnDisk() {
        std::error_code ec;
        std::filesystem::current_path(was, ec);
        std::filesystem::remove_all(dir, ec);
    }
};

// The plainest read of a whole file: its size, one fread into new[].
std::unique_ptr<unsigned char[]> freadWhole(const std::string& path, size_t& size) {
    size = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    struct stat st;
    ::fstat(fileno(file), &st);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<size_t>(st.st_size)]);
    size = std::fread(buffer.get(), 1, static_cast<size_t>(st.st_size), file);
    std::fclose(file);
    return buffer;
}

void freadParse(const Synthetic& s, bool fresh) {
    std::vector<std::unique_ptr<gp::Message>> made;
    made.reserve(s.names.size());
    for (size_t t = 0; t < s.names.size(); ++t) {
        size_t size = 0;
        const std::unique_ptr<unsigned char[]> buffer = freadWhole("datas/tbx/" + s.names[t] + ".tbx", size);
        gp::Message* into = s.bare[t].get();
        if (fresh) {
            made.emplace_back(s.bare[t]->New());
            into = made.back().get();
        }
        into->ParseFromArray(buffer.get(), static_cast<int>(size));
    }
}

void BM_LoadFiles_Ratio(benchmark::State& state) {
    const Synthetic& s = synthetic();
    const OnDisk disk;
    Zov::XMLParser doc;
    doc.load_from_string(s.indexXml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    const tbx::mgr::Reader reader = loader.reader();
    Clock::duration bare{}, store{};
    bool storeFirst = false;
    for (auto _ : state) {
        timeBoth(
            storeFirst = !storeFirst, bare, store, [&] { freadParse(s, true); },
            [&] { storeLoadFresh(loader, reader); });
    }
    state.counters["store/bare"] = static_cast<double>(store.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_LoadFiles_Ratio)->Unit(benchmark::kMillisecond);

void BM_LoadFilesReload_Ratio(benchmark::State& state) {
    const Synthetic& s = synthetic();
    const OnDisk disk;
    tbx::mgr::instance()->setFileReader(nullptr);
    Clock::duration bare{}, store{};
    bool storeFirst = false;
    for (auto _ : state) {
        timeBoth(
            storeFirst = !storeFirst, bare, store, [&] { freadParse(s, false); },
            [] { tbx::mgr::instance()->load(); });
    }
    state.counters["store/bare"] = static_cast<double>(store.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_LoadFilesReload_Ratio)->Unit(benchmark::kMillisecond);

// Lookup by id: ids of unitdata's rows in random order, one in ten missing.
std::vector<unsigned> lookupIds() {
    const Synthetic& s = synthetic();
    Zov::XMLParser doc;
    doc.load_from_string(s.indexXml.c_str());
    storeInitAll(doc, memoryReader(s));
    std::vector<unsigned> ids;
    const unsigned rows = static_cast<unsigned>(tbx::unitdata().datas_size());
    for (unsigned i = 1; i <= rows; ++i) {
        ids.push_back(i % 10 == 0 ? rows + i : i);
    }
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    return ids;
}

void BM_Lookup_RawFind(benchmark::State& state) {
    const std::vector<unsigned> ids = lookupIds();
    const std::unordered_map<unsigned, const pb::unitdata_data*> raw(tbx::unitdata().index().begin(),
                                                                     tbx::unitdata().index().end());
    const pb::unitdata_data& none = pb::unitdata_data::default_instance();
    size_t i = 0;
    for (auto _ : state) {
        const auto it = raw.find(ids[i]);
        const pb::unitdata_data& row = it != raw.end() ? *it->second : none;
        benchmark::DoNotOptimize(row.tbxid());
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Lookup_RawFind);

void BM_Lookup_Accessor(benchmark::State& state) {
    const std::vector<unsigned> ids = lookupIds();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tbx::unitdata(ids[i]).tbxid());
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Lookup_Accessor);

}  // namespace
