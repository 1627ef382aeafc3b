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
//
// Famous generals: the handbook view's grid of 300 heads scrolled top to
// bottom a row (126 px) at a time, each row coming in redrawn on its recycled
// heads, against the same number of bare CardHeadCell::updateBaseInfo calls
// (handbook type) on one head for the same heroes. The counter "scroll/bare"
// of BM_HandbookScroll_Ratio (goal: at most 1.5). Before timing, the grid is
// checked to show 300 heads and a scroll to make no head after the first
// screen. The layer is on screen (entered, its entry played), as while the
// player scrolls; the pictures are in the frame cache, so no missing-picture
// toast is timed on either side.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `store/plain` (`BM_SortForCardCell_Ratio`): baseline the same five rules over 300 heroes with an
//   id → record map built beforehand; goal ≤ 3; last run 1.09.
// - `ms` (`BM_InnateInitDataBase`): baseline none: 3,000 `star_effect_data` rows read (`init/parse`
//   against jsoncpp parsing the same texts alone, shown); goal < 30 ms; last run 17.0 (init/parse
//   1.43).
// - `scroll/bare` (`BM_HandbookScroll_Ratio`): baseline as many bare `CardHeadCell::updateBaseInfo`
//   calls (handbook type) on one head, for the same heroes, as the famous generals' grid
//   (`CardHandbookLayer` over the layout "mingjianglu", heads "CardHeader", handbook view, 300
//   famous generals in `HandBookData` with a 2023 answer applied: every other one collected) redraws
//   while scrolled top to bottom a row (126 px) at a time, the layer on screen (entered, its entry
//   played) (checked before timing: the grid shows 300 heads; the scroll goes from the first head to
//   the last and makes no head after the first screen; the pictures in the frame cache); goal ≤ 1.5;
//   last run 1.38 (1.36 to 1.40, median of five, Release, at load 2.4), met: the grid keeps its
//   recycled rows in its container, hidden and paused, as the card bag does. Before that: 3.01 (2.96
//   to 3.12, median of five, Release, at load 5 to 6): a third of the run was the table view taking
//   each recycled row of four heads off its container with clean-up and entering it again (exit,
//   clean-up and entry over every head's tree); what is left over the bare side is the table's
//   layout step, and on both sides a third of the run was the frame cache's lookup by name of the
//   portrait and quality pictures (a string-keyed tree of 300-odd names).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardHandbookLayer.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "InnateSkillData.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "jiangxingdata.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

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

// --- the famous generals' grid scrolled --------------------------------------------

constexpr unsigned kGenerals = 300;
constexpr uint32_t kFirstGeneral = 5001;

// 300 famous generals with their own portraits and five quality frames, the
// pictures in the frame cache; the handbook built from them with a 2023 that
// marks every other one collected (the rest stay masked).
bool loadGenerals(benchmark::State& state) {
    pb::unitdata heroes;
    for (uint32_t i = 0; i < kGenerals; ++i) {
        const uint32_t id = kFirstGeneral + i;
        pb::unitdata_data* row = heroes.add_datas();
        row->set_tbxid(id), row->set_id(id), row->set_name("名将"), row->set_quality(1 + i % 5),
            row->set_artres("hero" + std::to_string(id)), row->set_levelexpplan(1),
            row->set_hirereturnitems("1-2");
        row->set_nationality(1 + i % 4), row->set_starlevel(1 + i % 3), row->set_regardasmingjiang(1);
    }
    pb::unitquality frames;
    for (uint32_t id = 1; id <= 5; ++id) {
        pb::unitquality_quality* row = frames.add_datas();
        row->set_tbxid(id), row->set_frame("q_" + std::to_string(id) + ".png");
    }
    if (!ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes) ||
        !ZovBench::loadCompleteTable(state, tbx::unitquality(), frames)) {
        return false;
    }
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (!image->initWithRawData(rgba, 2, 2)) {
        image->release();
        return false;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    std::vector<std::string> names = {"cardInfo_new_tujian_an.png", "cardInfo_new_tujian_liang.png"};
    for (uint32_t id = 1; id <= 5; ++id) {
        names.push_back("q_" + std::to_string(id) + ".png");
    }
    for (uint32_t i = 0; i < kGenerals; ++i) {
        names.push_back("hero" + std::to_string(kFirstGeneral + i) + ".png");
    }
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    HandBookData::destroy();
    return getHandBookData()->getCardInfoSize() == kGenerals;
}

bool applyStates() {
    Zov::RecordWriter out(HandBookData::kBookInfoHeader + HandBookData::kBookInfoEntry * kGenerals);
    out.u16(0, HandBookData::kBookInfoRes).u16(10, static_cast<uint16_t>(kGenerals));
    for (uint32_t i = 0; i < kGenerals; ++i) {
        const size_t at = HandBookData::kBookInfoHeader + HandBookData::kBookInfoEntry * i;
        out.u32(at, kFirstGeneral + i).u8(at + 4, static_cast<uint8_t>(i % 2 == 0 ? 2 : 1));
    }
    return getHandBookData()->reloadHandBookData(out.data().data(), out.size());
}

// The distinct heads the visible cells hold.
void noteHeads(CCGridView* grid, std::set<CardHeadCell*>& heads) {
    for (unsigned i = 0; i < kGenerals; ++i) {
        if (CCGridViewCell* cell = grid->gridCellAtIndex(i)) {
            if (auto* head = dynamic_cast<CardHeadCell*>(cell->getChildByTag(CardHandbookLayer::kHeadTag))) {
                heads.insert(head);
            }
        }
    }
}

// The layer's data source with the heads it is asked to redraw written down
// (the heroes' ids, in order); used for one scroll before timing only.
struct CountingSource : CCGridViewDataSource {
    explicit CountingSource(CardHandbookLayer* layer) : layer(layer) {}
    engine::Size cellSizeForGrid(CCGridView* grid) override { return layer->cellSizeForGrid(grid); }
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override {
        layer->cellsInGirdColumnRow(inColumn, inRow);
    }
    unsigned numberOfCellsInGird(CCGridView* grid) override { return layer->numberOfCellsInGird(grid); }
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override {
        layer->gridCellAtIndex(grid, cell, idx);
        if (const HandBookCard* record = getHandBookData()->getCardInfoByIndex(static_cast<int>(idx))) {
            ids.push_back(static_cast<int>(record->id));
        }
    }
    CardHandbookLayer* layer;
    std::vector<int> ids;
};

void BM_HandbookScroll_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(CardHandbookLayer::msClassTypeName, new CardHandbookLayer::Loader(),
                            "mingjianglu", "");
    registry->registCreator(CardHeadCell::msClassTypeName, new CardHeadCell::Loader(), "CardHeader", "");
    auto finish = [] {
        engine::AutoreleasePool::getCurrent()->clear();
        HandBookData::destroy();
        GuiManager::destroy();
    };
    if (!loadGenerals(state)) {
        state.SkipWithError("the 300 famous generals do not load");
        finish();
        return;
    }
    CardHandbookLayer* book = GuiManager::createPanelOnly<CardHandbookLayer>();
    CardHeadCell* bare = GuiManager::createPanelOnly<CardHeadCell>();
    if (book == nullptr || bare == nullptr || book->getGrid() == nullptr) {
        state.SkipWithError("the famous generals or a head are not built from their layouts");
        finish();
        return;
    }
    book->retain();
    bare->retain();
    auto release = [book, bare] {
        bare->release();
        book->onExit();
        book->release();
    };
    // On screen, as while the player scrolls: entered (the states asked for),
    // its entry played, the 2023 answer applied (the grid redraws on it).
    book->onEnter();
    engine::Director::getInstance()->getScheduler()->update(1.0f);
    CCGridView* grid = book->getGrid();
    if (book->getGridType() != CardHandbookLayer::kHandbookView || !applyStates() ||
        book->numberOfCellsInGird(grid) != kGenerals || grid->getCellCount() != kGenerals) {
        state.SkipWithError("the grid does not show the 300 famous generals");
        release();
        finish();
        return;
    }
    const float top = grid->minContainerOffset().y;
    const float bottom = grid->maxContainerOffset().y;
    const float row = CardHandbookLayer::kCellSide;
    const int steps = static_cast<int>((bottom - top) / row);
    auto scroll = [grid, top, row, steps] {
        for (int s = 0; s <= steps; ++s) {
            grid->setContentOffset(engine::Vec2(0.0f, top + row * static_cast<float>(s)), false);
        }
    };
    std::set<CardHeadCell*> firstScreen;
    grid->setContentOffset(engine::Vec2(0.0f, top), false);
    noteHeads(grid, firstScreen);
    const bool topShown = grid->gridCellAtIndex(0) != nullptr;
    std::set<CardHeadCell*> seen = firstScreen;
    for (int s = 0; s <= steps; ++s) {
        grid->setContentOffset(engine::Vec2(0.0f, top + row * static_cast<float>(s)), false);
        noteHeads(grid, seen);
    }
    const bool endShown = grid->gridCellAtIndex(kGenerals - 1) != nullptr;
    if (!topShown || !endShown) {
        state.SkipWithError("the scroll does not go from the first head to the last");
        release();
        finish();
        return;
    }
    if (seen.size() > firstScreen.size() + CardHandbookLayer::kColumns) {
        state.SkipWithError("the scroll made heads after the first screen");
        release();
        finish();
        return;
    }
    // One scroll as timed (from the bottom back to the top, then down) with
    // the heads it redraws written down: the bare side redraws as many heroes.
    CountingSource counting(book);
    grid->m_gridDataSource = &counting;
    scroll();
    grid->m_gridDataSource = book;
    const std::vector<int> ids = counting.ids;
    if (ids.size() < kGenerals - firstScreen.size()) {
        state.SkipWithError("the scroll redraws fewer heads than it brings in");
        release();
        finish();
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(state, "scroll/bare", scroll, [bare, &ids] {
        for (int id : ids) {
            bare->updateBaseInfo(id, CardHeadCell::kHandbookType);
        }
    });
    state.counters["heads"] = static_cast<double>(ids.size());
    release();
    finish();
}
BENCHMARK(BM_HandbookScroll_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
