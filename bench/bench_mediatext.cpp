// The rich text's layout of one text element: the time per character of a
// 2,000-character element against ten of 200 characters, each parsed alone
// into a 20,000-wide text where it fits one row, the counter
// "2000/200 per character" of BM_TextElement_PerCharacterRatio (goal: at
// most 2, i.e. linear in the element's length; measuring every prefix with a
// label, as a text's width is often taken, is quadratic). The font is 8 (an
// ASCII character 4 wide), so that the long piece's label, 8,000 wide, still
// gets its picture (at most 8,192 a side) as the short ones do. Every parse
// lays out a text of its own (its first letters count up), as a new message
// is: a label of a text already drawn the same way shares that picture, and
// the figure would then time the lookup. Before timing, each side's element
// must lie in one label of all its characters whose picture is as wide as
// they are and is not the picture of the parse before.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - Both counters measured the share, not the layout, since labels share the picture of a text
//   already drawn (07874343, the day after the 0.89 below): the same element parsed again took its
//   lines, size and picture from the share, so neither side wrapped or drew anything and the figure
//   set the parse's fixed cost of ten short elements against one long (0.30 and 0.17 in the
//   README's run; the font-24 counter, added after the share, never measured a drawing). With the
//   share switched off for a trial the same binary gave 0.87–0.88 and 0.96. Each parse now lays out
//   a text of its own: `2000/200 per character` 0.84–0.86 (median 0.85 of five runs, Release, at
//   load 1), `600/60 per character` 0.94–0.96 (median 0.95), both met.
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
#include "engine/labels/LabelTTF.h"
#include "engine/textures/Texture2D.h"

namespace {

constexpr size_t kOpen = 6;    // "<text>"
constexpr size_t kSerial = 6;  // letters that make each element's text its own

std::string element(size_t characters) {
    return "<text>" + std::string(characters, 'a') + "</text>";
}

// The next text of the same length: its first letters count up (in base 26),
// so no element repeats one laid out before (a label shares the picture of
// the same text drawn earlier, which would time a lookup instead).
void nextText(std::string& markup) {
    for (size_t i = kOpen + kSerial; i-- > kOpen;) {
        if (markup[i] != 'z') {
            ++markup[i];
            return;
        }
        markup[i] = 'a';
    }
}

CCMediaText* wideText(unsigned int fontSize) {
    CCMediaText* text = CCMediaText::create(engine::Size(20000.0f, 100.0f), 0);
    text->setDefaultFont("Helvetica", fontSize, 0xFFFFFFFFu);
    text->retain();
    return text;
}

void parse(CCMediaText* text, std::string& markup) {
    nextText(markup);
    text->removeAllParagraph();
    text->pareseScript(markup);
    benchmark::DoNotOptimize(text->getTextSizeOfParagraphs().back().width);
    engine::AutoreleasePool::getCurrent()->clear();
}

// The labels under a node, and the last one found.
size_t labelsUnder(const engine::Node* node, const engine::LabelTTF** last) {
    size_t labels = 0;
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(child)) {
            *last = label;
            ++labels;
        }
        labels += labelsUnder(child, last);
    }
    return labels;
}

// Null when the text's element lies in one label of all its characters with
// its own picture, as wide as they are (half the font size each): drawn for
// this parse, not the one before.
const char* checkDrawn(CCMediaText* text, std::string& markup, size_t characters, unsigned int fontSize) {
    const engine::Texture2D* before = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        nextText(markup);
        text->removeAllParagraph();
        text->pareseScript(markup);
        const engine::LabelTTF* label = nullptr;
        if (labelsUnder(text, &label) != 1 || label->getString().size() != characters) {
            return "the element is not one label of all its characters";
        }
        const engine::Texture2D* picture = label->getTexture();
        if (picture == nullptr || picture->getPixelsWide() != characters * fontSize / 2) {
            return "the element's label has no picture of its width";
        }
        if (picture == before) {
            return "the element's label shares the picture of the one before";
        }
        before = picture;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return nullptr;
}

// One long element against ten elements a tenth of its length, at a font size.
void perCharacterRatio(benchmark::State& state, const char* counter, unsigned int fontSize,
                       size_t longCharacters) {
    engine::EngineLog::setSink([](const std::string&) {});
    CCMediaText* longText = wideText(fontSize);
    CCMediaText* shortText = wideText(fontSize);
    std::string longElement = element(longCharacters);
    std::string shortElement = element(longCharacters / 10);
    const char* fault = checkDrawn(longText, longElement, longCharacters, fontSize);
    if (fault == nullptr) {
        fault = checkDrawn(shortText, shortElement, longCharacters / 10, fontSize);
    }
    if (fault != nullptr) {
        state.SkipWithError(fault);
    } else {
        ZovBench::timeRatio(
            state, counter, [&] { parse(longText, longElement); },
            [&] {
                for (int i = 0; i < 10; ++i) {
                    parse(shortText, shortElement);
                }
            });
    }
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
