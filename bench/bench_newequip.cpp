// The new equipment and the treasures against plain baselines in the same run.
//
// Line-up bonus: getEquipPropForTeam for a hero's full set of four (base,
// level, suit and refine parts) against a plain loop doing the same lookups
// by hand for ids and a card kept aside. Goal: at most 2x.
//
// Treasure table: initTreasureData of a 2235 with 100 fragments over an item
// table of the real size (6,000 rows, 1,000 treasures of two fragments),
// reported in microseconds as `us`. Goal: under 5 ms.
//
// Each checks its subject's answers once before timing (figures worked out by
// hand from the fixture) and stops with the first that differs.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - With the checks (outside the timed loops): `store/plain` 1.68 to 1.83 (median 1.71 of five runs,
//   Release, at load 15 to 23), against 1.76 to 1.88 (median 1.78) just before at load 14; `us` 52 to
//   59 µs (median 52.8), against 46 to 56 (median 53.4). Five more runs at load 6: 1.67 to 1.80
//   (median 1.77), `us` 47 to 52 (median 48.6).
// - `store/plain` on the tree with the in-place walk (e2b723d3) and its cut moved into the base
//   tokenizer (3f2e1556): 1.75–1.93 in eleven runs (median 1.88, Release, at load 1), met; the
//   README's 5.85 was taken on a tree without either. `us` 95–103 µs in the same runs.
// - `store/plain` (`BM_EquipPropForTeam_Ratio`): baseline the same bag and table lookups done by
//   hand for the set's ids and card kept aside; goal ≤ 2; 1.42 once. After the tables' comma lists
//   were all cut by one rule it measured 3.9–5.0 in four runs (5.53–5.97 in four runs of this
//   binary alone, Release, at load 27–34). Where the time went (`perf record`, 12,000 samples):
//   to the hero's level and bonus lists, cut into a vector of texts and then one of integers on
//   every call (the line-up bonus reads both for each stat): `malloc`/`free`, `memchr` and
//   `strtoll` from the cut and its reallocations were some 60 % of the samples. The store now
//   walks those lists in place under the same cut, reads only the items it needs and looks each
//   piece's row up once: 1.60–1.66 in six runs (Release, at load 27), met; the figures are the
//   same (the new-equipment tests pass unchanged).
// - `us` (`BM_InitTreasureData`): baseline none: a 2235 of 100 fragments over 6,000 item rows; goal
//   < 5,000 µs; last run 99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "CardQueries.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TreasureData.h"
#include "XMLParser.h"
#include "equipmentdata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistNewEquipStar.pb.h"
#include "itemlistNewEquipUpgrade.pb.h"
#include "itemlistdata.pb.h"
#include "unitNewEquip.pb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kCard = 7001;
constexpr uint32_t kHero = 501;

struct OneCard : item::CardQueries {
    std::optional<item::CardFacts> card(uint64_t id) const override {
        if (id != kCard) {
            return std::nullopt;
        }
        item::CardFacts facts;
        facts.id = kCard;
        facts.baseId = kHero;
        return facts;
    }
    uint64_t currentLineUpCardId(int position) const override { return position == 0 ? kCard : 0; }
};

// Four pieces 900..903 of suit 7, one a slot, at level 12 and star 2, worn by the card.
bool loadEquipTables(benchmark::State& state) {
    pb::itemlistdata items;
    pb::itemlistNewEquip equips;
    for (uint32_t id = 900; id < 904; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_type(NewEquipManager::kEquipType),
            row->set_addmax(1);
        pb::itemlistNewEquip_NewEquip* equip = equips.add_datas();
        equip->set_tbxid(id), equip->set_ne_type(id - 900), equip->set_ne_group(7), equip->set_planid(1);
        equip->set_ne_atk(id % 2 == 0 ? 100 : 0), equip->set_ne_hp(id % 2 == 0 ? 0 : 900);
        equip->set_ne_atkgrowth(2.5f), equip->set_ne_hpgrowth(20.f);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items)) {
        return false;
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistNewEquip(), equips)) {
        return false;
    }
    pb::itemlistNewEquipUpgrade upgrades;
    pb::itemlistNewEquipUpgrade_NewEquipUpgrade* upgrade = upgrades.add_datas();
    upgrade->set_tbxid(10012), upgrade->set_factor(12);
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistNewEquipUpgrade(), upgrades)) {
        return false;
    }
    pb::itemlistNewEquipStar stars;
    pb::itemlistNewEquipStar_NewEquipStar* star = stars.add_datas();
    star->set_tbxid(2), star->set_atk_factor(20), star->set_hp_factor(10);
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistNewEquipStar(), stars)) {
        return false;
    }
    pb::itemlistNewEquipGroup groups;
    for (uint32_t n = 2; n <= 4; ++n) {
        pb::itemlistNewEquipGroup_NewEquipGroup* group = groups.add_datas();
        group->set_tbxid(7000 + n), group->set_ne_atk(10 * n), group->set_ne_hp(100 * n);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistNewEquipGroup(), groups)) {
        return false;
    }
    pb::unitNewEquip heroes;
    pb::unitNewEquip_NewEquip* hero = heroes.add_datas();
    hero->set_tbxid(kHero), hero->set_level("5,10,20"), hero->set_ne_initatk("10,20,30"),
        hero->set_ne_inithp("100,200,300");
    return ZovBench::loadCompleteTable(state, tbx::unitNewEquip(), heroes);
}

void BM_EquipPropForTeam_Ratio(benchmark::State& state) {
    if (!loadEquipTables(state)) {
        return;
    }
    static const OneCard cards;
    item::setCardQueries(&cards);
    Package::destroy();
    NewEquipManager::destroy();
    equip::NewEquipData data;
    equip::NewEquipIndexData* set = data.add_data();
    for (uint32_t id = 900; id < 904; ++id) {
        msg::t_Object object;
        object.set_thisid(id), object.set_baseid(id), object.set_num(1);
        object.set_ne_ownerid(kCard), object.set_newequiplv(12), object.set_newequipstar(2);
        Package::instance()->updateObject(object);
        set->add_index()->set_itemid(id);
    }
    NewEquipManager* store = NewEquipManager::instance();
    store->updateNewEquipData(data);
    // The set's line-up bonus, worked out by hand: attack (2 x trunc(130 x 1.2)
    // + 20 + 90) x 1.2 = 506.4, defence 0, life (2 x trunc(1140 x 1.1) + 200
    // + 900) x 1.1 = 3968.8, each truncated. A store that answers otherwise
    // would time some other path.
    const int32_t expected[] = {506, 0, 3968};
    for (int stat = 1; stat <= 3; ++stat) {
        const int32_t got = store->getEquipPropForTeam(0, true, stat);
        if (got != expected[stat - 1]) {
            state.SkipWithError(("stat " + std::to_string(stat) + " of the line-up bonus is " +
                                 std::to_string(got) + ", not " + std::to_string(expected[stat - 1]))
                                    .c_str());
            return;
        }
    }

    // The baseline: the set's ids and the card's hero kept aside, then per
    // call the same lookups by hand (bag item, piece, upgrade and star rows,
    // the suit rows, the hero row, the weakest star's row) with plain sums.
    const std::vector<uint64_t> ids{900, 901, 902, 903};
    Clock::duration storeTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int32_t sum = 0;
        for (int stat = 1; stat <= 3; ++stat) {
            sum += store->getEquipPropForTeam(0, true, stat);
        }
        benchmark::DoNotOptimize(sum);
        const auto t1 = Clock::now();
        float plain = 0;
        for (int stat = 1; stat <= 3; ++stat) {
            float total = 0;
            uint32_t weakest = 1000;
            for (uint64_t id : ids) {
                const zObject* piece = Package::instance()->getItemById(id);
                const pb::itemlistNewEquip_NewEquip& row = tbx::itemlistNewEquip(piece->baseid());
                const auto& upgrade =
                    tbx::itemlistNewEquipUpgrade(row.planid() * 10000 + piece->info.newequiplv());
                const auto& star = tbx::itemlistNewEquipStar(piece->info.newequipstar());
                total += (float(row.ne_atk()) + float(upgrade.factor()) * row.ne_atkgrowth()) *
                         (1.f + float(star.atk_factor()) / 100.f);
                weakest = std::min(weakest, piece->info.newequipstar());
            }
            for (uint32_t n = 2; n <= 4; ++n) {
                total += float(tbx::itemlistNewEquipGroup(7000 + n).ne_atk());
            }
            total += float(tbx::unitNewEquip(cards.card(kCard)->baseId).ne_initatk().size());
            plain += total * (1.f + float(tbx::itemlistNewEquipStar(weakest).atk_factor()) / 100.f);
        }
        benchmark::DoNotOptimize(plain);
        const auto t2 = Clock::now();
        storeTime += t1 - t0;
        plainTime += t2 - t1;
    }
    state.counters["store/plain"] = double(storeTime.count()) / double(plainTime.count());
    item::setCardQueries(nullptr);
    Package::destroy();
    NewEquipManager::destroy();
}
BENCHMARK(BM_EquipPropForTeam_Ratio)->Unit(benchmark::kMicrosecond);

void BM_InitTreasureData(benchmark::State& state) {
    pb::itemlistdata items;
    pb::equipmentdata equips;
    for (uint32_t t = 0; t < 1000; ++t) {
        const uint32_t treasure = 20000 + t;
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(treasure), row->set_item_id(treasure), row->set_type(TreasureData::kTreasureType),
            row->set_level(t % 7);
        pb::equipmentdata_equipment* equip = equips.add_datas();
        equip->set_tbxid(treasure), equip->set_equip_place(1 + t % 3),
            equip->set_alwaysshow(t % 10 == 0 ? 1 : 0);
        for (uint32_t f = 0; f < 2; ++f) {
            pb::itemlistdata_data* sherd = items.add_datas();
            sherd->set_tbxid(40000 + t * 2 + f), sherd->set_item_id(40000 + t * 2 + f);
            sherd->set_type(TreasureData::kSherdType), sherd->set_id(treasure);
        }
    }
    for (uint32_t id = 1; id <= 3000; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_type(1);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::equipmentdata(), equips)) {
        return;
    }
    TreasureData::destroy();
    TreasureData* store = getTreasureData();
    Zov::RecordWriter out(TreasureData::kHeaderSize + TreasureData::kEntrySize * 100);
    out.u16(10, 100);
    for (uint32_t i = 0; i < 100; ++i) {
        out.u32(12 + 8 * i, 40000 + i * 7).u32(16 + 8 * i, 1 + i % 4);
    }
    const std::vector<uint8_t> record = out.take();
    // Fragment i is 40000 + 7i, of treasure 20000 + 7i / 2 (one of its two
    // fragments held, none assembled): 100 treasures held and 100 always
    // shown, 10 of them both, are 190 by place 65 / 63 / 62; each place lists
    // first its highest level (6, none of them held), then the larger id.
    if (!store->initTreasureData(record.data(), record.size())) {
        state.SkipWithError("the 2235 was refused");
        return;
    }
    const TreasureInfo* first[] = {store->getTreasureByIndex(0, 1), store->getTreasureByIndex(0, 2),
                                   store->getTreasureByIndex(0, 3)};
    if (store->getTreasureTypeNum(1) != 65 || store->getTreasureTypeNum(2) != 63 ||
        store->getTreasureTypeNum(3) != 62 || first[0] == nullptr || first[0]->id != 20930 ||
        first[1] == nullptr || first[1]->id != 20790 || first[2] == nullptr || first[2]->id != 20860 ||
        store->getTreaSherdNum(40693) != 4 || store->getTreasureInfoById(20346) == nullptr ||
        store->getTreasureInfoById(20346)->getUnEnoughKind() != 1 || store->getAllComponeNum() != 0) {
        state.SkipWithError("the treasures filed from the 2235 are not the ones it gives");
        return;
    }
    Clock::duration total{};
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(store->initTreasureData(record.data(), record.size()));
        total += Clock::now() - t0;
        ++runs;
    }
    state.counters["us"] = std::chrono::duration<double, std::micro>(total).count() / double(runs);
    TreasureData::destroy();
}
BENCHMARK(BM_InitTreasureData)->Unit(benchmark::kMicrosecond);

}  // namespace
