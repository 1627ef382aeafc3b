// The rich text's layout of one text element: the time per character of a
// 2,000-character element against ten of 200 characters, each parsed alone
// into a 20,000-wide text where it fits one row, the counter
// "2000/200 per character" of BM_TextElement_PerCharacterRatio (goal: at
// most 2, i.e. linear in the element's length; measuring every prefix with a
// label, as a text's width is often taken, is quadratic). The font is 8 (an
// ASCII character 4 wide), so that the long piece's label, 8,000 wide, still
// gets its picture (at most 8,192 a side) as the short ones do.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `2000/200 per character` (`BM_TextElement_PerCharacterRatio`): baseline ten rich-text parses of
//   one 200-character text element, against one of a 2,000-character element, each alone in a
//   20,000-wide `CCMediaText` (font 8, so both pieces' labels get their picture); goal ≤ 2 (linear
//   per character); last run 0.89; 0.27 to 0.36 over three runs at load 40.
// - `600/60 per character` (`BM_TextElement_ScreenFont_PerCharacterRatio`): the same at font 24;
//   goal ≤ 2; last run 0.18 to 0.19 over three runs at load 40.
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

CCMediaText* wideText(unsigned int fontSize) {
    CCMediaText* text = CCMediaText::create(engine::Size(20000.0f, 100.0f), 0);
    text->setDefaultFont("Helvetica", fontSize, 0xFFFFFFFFu);
    text->retain();
    return text;
}

void parse(CCMediaText* text, const std::string& markup) {
    text->removeAllParagraph();
    text->pareseScript(markup);
    benchmark::DoNotOptimize(text->getTextSizeOfParagraphs().back().width);
    engine::AutoreleasePool::getCurrent()->clear();
}

// One long element against ten elements a tenth of its length, at a font size.
void perCharacterRatio(benchmark::State& state, const char* counter, unsigned int fontSize,
                       size_t longCharacters) {
    engine::EngineLog::setSink([](const std::string&) {});
    CCMediaText* longText = wideText(fontSize);
    CCMediaText* shortText = wideText(fontSize);
    const std::string longElement = element(longCharacters);
    const std::string shortElement = element(longCharacters / 10);
    ZovBench::timeRatio(
        state, counter, [&] { parse(longText, longElement); },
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

void BM_TextElement_PerCharacterRatio(benchmark::State& state) {
    perCharacterRatio(state, "2000/200 per character", 8, 2000);
}
BENCHMARK(BM_TextElement_PerCharacterRatio)->Unit(benchmark::kMillisecond);

// At 24, the size the screens' rich texts use (notices, the guild's and the shop's texts), an ASCII
// character is 12 wide: 600 characters (7,200 wide) is the longest piece whose label still gets its
// picture.
void BM_TextElement_ScreenFont_PerCharacterRatio(benchmark::State& state) {
    perCharacterRatio(state, "600/60 per character", 24, 600);
}
BENCHMARK(BM_TextElement_ScreenFont_PerCharacterRatio)->Unit(benchmark::kMillisecond);

}  // namespace
