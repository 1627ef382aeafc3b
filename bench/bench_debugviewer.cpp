// The debug overlay's refresh over 2,000 cached textures (their snapshot, the
// categories, the text and the label) against a bare loop over the same
// snapshot summing the textures' sizes: the counter "refresh/sum" of
// BM_DebugViewerRefresh_Ratio (goal: at most 3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `refresh/sum` (`BM_DebugViewerRefresh_Ratio`): baseline a bare loop over the same snapshot of
//   2,000 cached textures summing their sizes, against the debug overlay's refresh (its snapshot,
//   categories, text and label); goal ≤ 3; last run 1.37.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "DebugViewer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace {

// 2,000 small decoded pictures under paths of every category.
void fillCache() {
    const char* const folders[] = {"images", "body",      "npc",        "magic",
                                   "other",  "smterrain", "smterrain2", "ui"};
    std::vector<unsigned char> pixels(16 * 16 * 4, 0xFF);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (int i = 0; i < 2000; ++i) {
        engine::Image* image = new engine::Image();
        image->initWithRawData(pixels.data(), 16, 16);
        cache->addUIImage(image, std::string(folders[i % 8]) + "/texture" + std::to_string(i) + ".png");
        image->release();
    }
}

void BM_DebugViewerRefresh_Ratio(benchmark::State& state) {
    fillCache();
    DebugViewer* overlay = DebugViewer::create();
    overlay->retain();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    uint64_t sink = 0;
    ZovBench::timeRatio(
        state, "refresh/sum", [&] { overlay->Refresh(0.0f); },
        [&] {
            uint64_t total = 0;
            for (const engine::TextureCache::TextureInfo& texture : cache->snapshot()) {
                total += texture.bytes;
            }
            sink += total;
        });
    benchmark::DoNotOptimize(sink);
    overlay->release();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_DebugViewerRefresh_Ratio);

}  // namespace
