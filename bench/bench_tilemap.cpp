// The tile-map reader against the XML parse it stands on: a 200 x 200 map
// (two tilesets, one tile layer in CSV, which the reader skips) with 5,000
// objects of one property each, read through TMXMapInfo, against parsing
// the same text with Zov::XMLParser alone, both in every iteration in
// alternating order. The figure is the counter "tmx/xml" of
// BM_ReadMap_Ratio (goal: at most 2).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `tmx/xml` (`BM_ReadMap_Ratio`): baseline `Zov::XMLParser` parsing the same text alone, against a
//   200 × 200 map (two tilesets, a CSV tile layer the reader skips) with 5,000 objects of one
//   property each read through `engine::TMXMapInfo`; goal ≤ 2; last run 1.34.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "XMLParser.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 200;
constexpr int kObjects = 5000;

std::string mapText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"200\" height=\"200\" tilewidth=\"32\" "
        "tileheight=\"32\">\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\">\n"
        "  <image source=\"ground.png\" width=\"512\" height=\"512\"/>\n"
        " </tileset>\n"
        " <tileset firstgid=\"257\" name=\"props\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" "
        "margin=\"1\">\n"
        "  <image source=\"props.png\" width=\"512\" height=\"512\"/>\n"
        " </tileset>\n"
        " <layer name=\"floor\" width=\"200\" height=\"200\">\n  <data encoding=\"csv\">\n";
    for (int i = 0; i < kSide * kSide; ++i) {
        text += std::to_string(1 + i % 256);
        text += (i + 1) % kSide == 0 ? ",\n" : ",";
    }
    text +=
        "  </data>\n </layer>\n <objectgroup name=\"things\">\n"
        "  <properties><property name=\"kind\" value=\"spawn\"/></properties>\n";
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 37) % (kSide * 32);
        const int y = (i * 53) % (kSide * 32);
        text += "  <object id=\"" + std::to_string(i + 1) + "\" name=\"thing " + std::to_string(i) +
                "\" type=\"prop\" gid=\"" + std::to_string(257 + i % 200) + "\" x=\"" + std::to_string(x) +
                "\" y=\"" + std::to_string(y) +
                "\" width=\"32\" height=\"32\">\n"
                "   <properties><property name=\"hp\" value=\"" +
                std::to_string(100 + i % 50) + "\"/></properties>\n  </object>\n";
    }
    text += " </objectgroup>\n</map>\n";
    return text;
}

void BM_ReadMap_Ratio(benchmark::State& state) {
    engine::EngineLog::setEnabled(false);  // the skipped layer's note, once a read
    const std::string text = mapText();
    Clock::duration tmxTime{}, xmlTime{};
    bool tmxFirst = false;
    for (auto _ : state) {
        tmxFirst = !tmxFirst;
        for (int side = 0; side < 2; ++side) {
            const bool tmx = (side == 0) == tmxFirst;
            const auto t0 = Clock::now();
            if (tmx) {
                engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(text, "maps");
                benchmark::DoNotOptimize(map);
                engine::AutoreleasePool::getCurrent()->clear();
            } else {
                Zov::XMLParser doc;
                doc.load_from_memory(text.data(), text.size());
                benchmark::DoNotOptimize(doc.root());
            }
            (tmx ? tmxTime : xmlTime) += Clock::now() - t0;
        }
    }
    state.counters["tmx/xml"] = static_cast<double>(tmxTime.count()) / static_cast<double>(xmlTime.count());
    state.counters["bytes"] = static_cast<double>(text.size());
    engine::EngineLog::setEnabled(true);
}
BENCHMARK(BM_ReadMap_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
