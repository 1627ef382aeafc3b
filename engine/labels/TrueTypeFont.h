#pragma once
// The font `LabelTTF` draws its glyphs with: one font file for every label,
// as a phone has one system font, opened and rasterised by FreeType (the
// file's bytes are FreeType's to read and check; a file it refuses or a glyph
// it cannot render draws nothing and never stops the run).
//
// Until a font is named, labels show the stand-in's character cells (white
// boxes) as before; once one is named and cannot be opened they draw no text,
// with one log line naming the path. Measuring stays `TextMetric`'s, so no
// layout moves, unless the font's own advances are asked for
// (`setMeasureByAdvance`). Glyphs are kept by character and pixel size, so a
// label that changes its text rasterises only characters it has not shown.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TrueTypeFont {
  public:
    enum class State {
        NONE,      // no font named: labels show character cells
        OPEN,      // glyphs come from the font
        UNUSABLE,  // a font was named and could not be opened: labels draw no text
    };

    // Glyphs are rasterised up to this many pixels per em; a label with a
    // larger font draws no glyphs (its size still comes from its measure).
    static constexpr unsigned kMaxPixelSize = 512;

    struct Glyph {
        int left = 0;  // pixels from the pen to the bitmap's left column
        int top = 0;   // pixels from the baseline up to the bitmap's top row
        unsigned width = 0;
        unsigned rows = 0;
        float advance = 0.0f;           // pixels the pen moves on
        std::vector<uint8_t> coverage;  // rows × width, top row first, 0..255
    };

    // Opens face 0 of the font file (a collection's first) for every label
    // laid out after it, replacing the one before. False, with one log line
    // naming the path, when FreeType cannot open it; labels then draw no text.
    static bool use(const std::string& path);
    // Back to no font (teardown, tests).
    static void reset();
    static State state();
    static const std::string& path();
    // Changes whenever a font is opened or dropped, so that what was drawn
    // with the font before can be told apart.
    static unsigned generation();

    // Lines are wrapped and measured by the font's advances instead of the
    // fixed measure (off by default; only while a font is open).
    static void setMeasureByAdvance(bool on);
    static bool measuresByAdvance();

    // The character's glyph at the pixel size (1..kMaxPixelSize), or null when
    // no font is open, the size is out of range, the font has no glyph for it
    // or FreeType cannot render it.
    static const Glyph* glyph(uint32_t codepoint, unsigned pixelSize);
    // Where the baseline sits in a line one em high: the font's ascender over
    // its ascender and descender together (0.8 when no font is open).
    static float ascentShare(unsigned pixelSize);

    // The Unicode code point of the UTF-8 character starting at byte i, or 0
    // when the bytes there are no valid character.
    static uint32_t codepointAt(const std::string& text, size_t i);
};

}  // namespace engine
