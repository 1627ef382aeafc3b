// The handbook's general stars and the innate-skill table against plain
// baselines measured in the same run.
//
// Hero overview: HandBookManager::sortForCardCell over 300 heroes (3 stars
// each in the catalogue) against the same five rules with the records found
// through an id -> record map built beforehand. Goal: at most 3x.
//
// Innate skills: InnateSkillData::initDataBase over a 3,000-row
// `star_effect_data`, against jsoncpp parsing the same 3,000 texts alone.
// Goal: under 30 ms (counter "ms").
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchTables.h"
#include "HandBookManager.h"
#include "InnateSkillData.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "jiangxingdata.pb.h"
#include "star_effect_data.pb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeroes = 300;
constexpr int kFirstHero = 1000;

card::ResponseCardStar starRecords() {
    std::mt19937 random(7);
    card::ResponseCardStar message;
    for (int i = 0; i < kHeroes; ++i) {
        card::CardStar* record = message.add_card_star();
        record->set_card_id(static_cast<uint32_t>(kFirstHero + i));
        record->set_card_star(random() % 4);
        record->set_card_have(random() % 2);
        record->set_card_new(random() % 5 == 0 ? 1 : 0);
    }
    return message;
}

bool loadStarCatalogue(benchmark::State& state) {
    pb::jiangxingdata rows;
    for (int i = 0; i < kHeroes; ++i) {
        for (int k = 1; k <= 3; ++k) {
            pb::jiangxingdata_data* row = rows.add_datas();
            const uint32_t id = static_cast<uint32_t>((kFirstHero + i) * 10 + k);
            row->set_tbxid(id);
            row->set_id(id);
            row->set_unitid(static_cast<uint32_t>(kFirstHero + i));
            row->set_type(static_cast<uint32_t>(k));
        }
    }
    return ZovBench::loadCompleteTable(state, tbx::jiangxingdata(), rows);
}

using Index = std::unordered_map<uint32_t, const card::CardStar*>;

bool plainLess(const Index& index, int a, int b) {
    static const card::CardStar none;
    const auto ia = index.find(static_cast<uint32_t>(a));
    const auto ib = index.find(static_cast<uint32_t>(b));
    const card::CardStar& ra = ia == index.end() ? none : *ia->second;
    const card::CardStar& rb = ib == index.end() ? none : *ib->second;
    const bool fullA = ra.card_star() == 3, fullB = rb.card_star() == 3;
    if (fullA != fullB) {
        return !fullA;
    }
    const bool haveA = ra.card_have() == 1, haveB = rb.card_have() == 1;
    if (haveA != haveB) {
        return haveA;
    }
    const bool newA = ra.card_new() == 1, newB = rb.card_new() == 1;
    if (newA != newB) {
        return newA;
    }
    if (ra.card_star() != rb.card_star()) {
        return ra.card_star() < rb.card_star();
    }
    return a < b;
}

void BM_SortForCardCell_Ratio(benchmark::State& state) {
    if (!loadStarCatalogue(state)) {
        return;
    }
    HandBookManager::destroy();
    HandBookManager* manager = HandBookManager::instance();
    const card::ResponseCardStar records = starRecords();
    manager->updateResponseCardStar(records);
    Index index;
    for (const card::CardStar& record : manager->getCardStarInfo()->card_star()) {
        index.emplace(record.card_id(), &record);
    }
    std::vector<int> ids = manager->getStarUnitIds();
    std::mt19937 random(11);
    Clock::duration store{}, plain{};
    for (auto _ : state) {
        std::shuffle(ids.begin(), ids.end(), random);
        std::vector<int> a = ids, b = ids;
        const auto t0 = Clock::now();
        std::sort(a.begin(), a.end(), HandBookManager::sortForCardCell);
        const auto t1 = Clock::now();
        std::sort(b.begin(), b.end(), [&index](int x, int y) { return plainLess(index, x, y); });
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        store += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["store/plain"] = double(store.count()) / double(plain.count());
    HandBookManager::destroy();
}
BENCHMARK(BM_SortForCardCell_Ratio)->Unit(benchmark::kMicrosecond);

void BM_InnateInitDataBase(benchmark::State& state) {
    constexpr int kRows = 3000;
    pb::star_effect_data rows;
    std::vector<std::string> texts;
    for (int i = 1; i <= kRows; ++i) {
        pb::star_effect_data_data* row = rows.add_datas();
        row->set_tbxid(static_cast<uint32_t>(i));
        row->set_id(static_cast<uint32_t>(i));
        row->set_target(1 + i % 2);
        row->set_effect(R"([{"type":"attack","percent":0.1,"target":"wei"},{"type":"killCast","id":)" +
                        std::to_string(3000 + i) + R"(,"source":"man"},{"type":"extraDamage","value":)" +
                        std::to_string(i % 50) + "}]");
        texts.push_back(row->effect());
    }
    if (!ZovBench::loadCompleteTable(state, tbx::star_effect_data(), rows)) {
        return;
    }
    Clock::duration store{}, parse{};
    size_t runs = 0;
    for (auto _ : state) {
        InnateSkillData::destroy();
        const auto t0 = Clock::now();
        InnateSkillData::instance()->initDataBase();
        const auto t1 = Clock::now();
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        for (const std::string& text : texts) {
            Json::Value root;
            std::string errors;
            reader->parse(text.data(), text.data() + text.size(), &root, &errors);
            benchmark::DoNotOptimize(root);
        }
        const auto t2 = Clock::now();
        store += t1 - t0;
        parse += t2 - t1;
        ++runs;
    }
    state.counters["ms"] = std::chrono::duration<double, std::milli>(store).count() / double(runs);
    state.counters["init/parse"] = double(store.count()) / double(parse.count());
    InnateSkillData::destroy();
}
BENCHMARK(BM_InnateInitDataBase)->Unit(benchmark::kMillisecond);

}  // namespace
