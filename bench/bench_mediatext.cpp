// The rich text's layout of one text element: the time per character of a
// 2,000-character element against ten of 200 characters, each parsed alone
// into a 20,000-wide text where it fits one row, the counter
// "2000/200 per character" of BM_TextElement_PerCharacterRatio (goal: at
// most 2, i.e. linear in the element's length; measuring every prefix with a
// label, as a text's width is often taken, is quadratic). The font is 8 (an
// ASCII character 4 wide), so that the long piece's label, 8,000 wide, still
// gets its picture (at most 8,192 a side) as the short ones do.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchRatio.h"
#include "CCMediaText.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"

namespace {

std::string element(size_t characters) {
    return "<text>" + std::string(characters, 'a') + "</text>";
}

CCMediaText* wideText() {
    CCMediaText* text = CCMediaText::create(engine::Size(20000.0f, 100.0f), 0);
    text->setDefaultFont("Helvetica", 8, 0xFFFFFFFFu);
    text->retain();
    return text;
}

void parse(CCMediaText* text, const std::string& markup) {
    text->removeAllParagraph();
    text->pareseScript(markup);
    benchmark::DoNotOptimize(text->getTextSizeOfParagraphs().back().width);
    engine::AutoreleasePool::getCurrent()->clear();
}

void BM_TextElement_PerCharacterRatio(benchmark::State& state) {
    engine::EngineLog::setSink([](const std::string&) {});
    CCMediaText* longText = wideText();
    CCMediaText* shortText = wideText();
    const std::string longElement = element(2000);
    const std::string shortElement = element(200);
    ZovBench::timeRatio(
        state, "2000/200 per character", [&] { parse(longText, longElement); },
        [&] {
            for (int i = 0; i < 10; ++i) {
                parse(shortText, shortElement);
            }
        });
    longText->release();
    shortText->release();
    engine::AutoreleasePool::getCurrent()->clear();
    engine::EngineLog::setSink(nullptr);
}
BENCHMARK(BM_TextElement_PerCharacterRatio)->Unit(benchmark::kMillisecond);

}  // namespace
