// The multi-column table's index-from-offset against the engine table view's
// own, both over 10,000 cells of one column while scrolling from the top of
// the list to its end: each step looks up the two corners of the view, as the
// tables do on every scroll to decide which cells to make and recycle. The
// figure is the counter "zov/engine" of BM_IndexFromOffset_Ratio (goal: at
// most 1.2).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `zov/engine` (`BM_IndexFromOffset_Ratio`): baseline the engine table view's own
//   index-from-offset over the same 10,000 cells, two corners per scroll step; goal ≤ 1.2; last run
//   0.71.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ZovTableView.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/ui/TableView.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kCells = 10000;
constexpr float kCellHeight = 60.0f;
constexpr float kViewHeight = 600.0f;
constexpr int kSteps = 1000;

class Source : public engine::TableViewDataSource {
  public:
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(200.0f, kCellHeight); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned) override {
        engine::TableViewCell* cell = table->dequeueCell();
        return cell != nullptr ? cell : engine::TableViewCell::create();
    }
    unsigned numberOfCellsInTableView(engine::TableView*) override { return kCells; }
};

long sweep(engine::TableView* table) {
    const float height = kCells * kCellHeight;
    const float step = (height - kViewHeight) / kSteps;
    long sum = 0;
    for (int i = 0; i < kSteps; ++i) {
        const float top = height - step * static_cast<float>(i);
        sum += table->indexFromOffset(engine::Vec2(1.0f, top));
        sum += table->indexFromOffset(engine::Vec2(199.0f, top - kViewHeight));
    }
    return sum;
}

void BM_IndexFromOffset_Ratio(benchmark::State& state) {
    Source source;
    const engine::Size view(200.0f, kViewHeight);
    engine::TableView* plain = engine::TableView::create(&source, view);
    ZovTableView* zov = ZovTableView::create(&source, view);
    plain->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    zov->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    plain->reloadData();
    zov->reloadData();
    plain->retain();
    zov->retain();
    engine::AutoreleasePool::getCurrent()->clear();

    Clock::duration plainTime{}, zovTime{};
    bool zovFirst = false;
    for (auto _ : state) {
        zovFirst = !zovFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isZov = (side == 0) == zovFirst;
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(sweep(isZov ? static_cast<engine::TableView*>(zov) : plain));
            (isZov ? zovTime : plainTime) += Clock::now() - t0;
        }
    }
    state.counters["zov/engine"] =
        static_cast<double>(zovTime.count()) / static_cast<double>(plainTime.count());
    zov->release();
    plain->release();
}
BENCHMARK(BM_IndexFromOffset_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
