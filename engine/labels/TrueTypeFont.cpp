/*
 * Keeps one font open through FreeType and serves its characters as coverage bitmaps, along with
 * the share of a line that lies above the baseline. The single FontState holds the open face and
 * two caches, and glyph() and ascentShare() fill those on demand. Both go through setPixelSize(),
 * because the face carries one current size at a time. use() and reset() drop the face and both
 * caches together and raise the generation, so nothing rendered with the old font is served for
 * the new one.
 */
#include "engine/labels/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/EngineLog.h"
#include "engine/core/TextMetric.h"

namespace engine {
namespace {

// A glyph bitmap larger than this on either side is not copied (a font file
// may claim any outline box; no glyph of a label is this large).
constexpr unsigned kMaxBitmapSide = 4 * TrueTypeFont::kMaxPixelSize;
// The cache is emptied when its bitmaps pass this many bytes.
constexpr size_t kMaxCacheBytes = 32u << 20;

// Owns the FreeType handles. close() may be called repeatedly, or after a half-finished open,
// since it tests and clears each handle.
struct Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    unsigned pixelSize = 0;  // the size set on the face, 0: none yet

    ~Library() { close(); }
    void close() {
        // The face goes before its library: FT_Done_FreeType also destroys the faces still open in
        // it, so the reverse order would free the face twice.
        if (face != nullptr) {
            FT_Done_Face(face);
            face = nullptr;
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
            library = nullptr;
        }
        pixelSize = 0;
    }
};

// An undrawable character is cached too, so a label that repeats it does not ask FreeType again.
struct Cached {
    bool drawable = false;  // false: FreeType had no glyph for it at that size
    TrueTypeFont::Glyph glyph;
};

struct FontState {
    TrueTypeFont::State state = TrueTypeFont::State::NONE;
    std::string path;
    bool byAdvance = false;
    unsigned generation = 0;
    Library freetype;
    // The pixel size is in the key's upper 32 bits and the code point in the lower 32.
    std::unordered_map<uint64_t, Cached> glyphs;
    // Coverage bytes plus the size of a Cached for each entry, so blank and undrawable glyphs
    // count as well.
    size_t cachedBytes = 0;
    std::unordered_map<unsigned, float> ascents;
};

FontState& font() {
    static FontState state;
    return state;
}

// The size must not be 0: that matches the "none yet" mark and would return true with no size set
// on the face.
bool setPixelSize(FontState& f, unsigned pixelSize) {
    if (f.freetype.pixelSize == pixelSize) {
        return true;
    }
    if (FT_Set_Pixel_Sizes(f.freetype.face, 0, pixelSize) != 0) {
        // After a failure the recorded size is forgotten, so the next call sets it again instead
        // of trusting the old one.
        f.freetype.pixelSize = 0;
        return false;
    }
    f.freetype.pixelSize = pixelSize;
    return true;
}

// The rendered slot as a glyph of 8-bit coverage; false for a bitmap this
// reader does not take (too large, or of a pixel mode labels do not draw).
bool copyBitmap(const FT_GlyphSlot slot, TrueTypeFont::Glyph* out) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > kMaxBitmapSide || bitmap.rows > kMaxBitmapSide) {
        return false;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return false;
    }
    out->left = slot->bitmap_left;
    out->top = slot->bitmap_top;
    out->width = bitmap.width;
    out->rows = bitmap.rows;
    // FreeType gives advances in 64ths of a pixel: 640 is 10 pixels.
    out->advance = static_cast<float>(slot->advance.x) / 64.0f;
    out->coverage.assign(size_t(bitmap.width) * bitmap.rows, 0);
    if (bitmap.buffer == nullptr) {
        return true;  // a blank glyph: an advance, no pixels
    }
    // A negative pitch stores the rows bottom first.
    const long pitch = bitmap.pitch;
    // With a pitch of -4 and 3 rows the top row starts at byte 8, and adding the pitch for each
    // row down reaches bytes 4 and 0.
    const unsigned char* rowStart =
        pitch >= 0 ? bitmap.buffer : bitmap.buffer + (-pitch) * (long(bitmap.rows) - 1);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = rowStart + pitch * long(y);
        uint8_t* dst = &out->coverage[size_t(y) * bitmap.width];
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Scales the font's own grey levels to 0..255: with 256 levels a sample is
                // unchanged, with 5 levels a sample of 2 becomes 2 * 255 / 4 = 127.
                const unsigned grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
                dst[x] = static_cast<uint8_t>(std::min(255u, row[x] * 255u / grays));
            } else {
                // One bit per pixel, highest bit first: x = 10 tests mask 0x20 of byte 1.
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
            }
        }
    }
    return true;
}

}  // namespace

bool TrueTypeFont::use(const std::string& path) {
    FontState& f = font();
    ++f.generation;
    f.freetype.close();
    f.glyphs.clear();
    f.cachedBytes = 0;
    f.ascents.clear();
    f.path = path;
    // Stays UNUSABLE unless both FreeType calls succeed. The path is kept either way, and so is
    // the measure-by-advance setting, which reset() clears.
    f.state = State::UNUSABLE;
    FT_Error error = FT_Init_FreeType(&f.freetype.library);
    if (error == 0) {
        error = FT_New_Face(f.freetype.library, path.c_str(), 0, &f.freetype.face);
    }
    if (error != 0) {
        // When just the face failed, the library is already open and is released here.
        f.freetype.close();
        EngineLog::log("font %s not opened (FreeType code %d): labels draw no text", path.c_str(),
                       static_cast<int>(error));
        return false;
    }
    f.state = State::OPEN;
    return true;
}

void TrueTypeFont::reset() {
    FontState& f = font();
    ++f.generation;
    f.freetype.close();
    f.glyphs.clear();
    f.cachedBytes = 0;
    f.ascents.clear();
    f.path.clear();
    f.state = State::NONE;
    f.byAdvance = false;
}

TrueTypeFont::State TrueTypeFont::state() {
    return font().state;
}

const std::string& TrueTypeFont::path() {
    return font().path;
}

unsigned TrueTypeFont::generation() {
    return font().generation;
}

void TrueTypeFont::setMeasureByAdvance(bool on) {
    font().byAdvance = on;
}

bool TrueTypeFont::measuresByAdvance() {
    // The setting may be made before a font is open; it takes effect once one is.
    return font().byAdvance && font().state == State::OPEN;
}

// The pointer leads into the cache. It holds until use(), reset() or a later miss that empties the
// cache, so callers should not keep it across calls.
const TrueTypeFont::Glyph* TrueTypeFont::glyph(uint32_t codepoint, unsigned pixelSize) {
    FontState& f = font();
    if (f.state != State::OPEN || pixelSize == 0 || pixelSize > kMaxPixelSize) {
        return nullptr;
    }
    const uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
    auto it = f.glyphs.find(key);
    if (it == f.glyphs.end()) {
        // Checked before the new glyph is added, so the total can pass the limit by the last glyph
        // stored.
        if (f.cachedBytes > kMaxCacheBytes) {
            f.glyphs.clear();
            f.cachedBytes = 0;
        }
        Cached made;
        FT_Face face = f.freetype.face;
        // Index 0 is the font's missing-glyph entry; such a character is treated as undrawable
        // rather than shown as that entry's box.
        const FT_UInt index = FT_Get_Char_Index(face, codepoint);
        if (index != 0 && setPixelSize(f, pixelSize) &&
            FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_BITMAP) {
            made.drawable = copyBitmap(face->glyph, &made.glyph);
        }
        // Counted before the move below, which would leave the coverage empty.
        f.cachedBytes += made.glyph.coverage.size() + sizeof(Cached);
        it = f.glyphs.emplace(key, std::move(made)).first;
    }
    return it->second.drawable ? &it->second.glyph : nullptr;
}

float TrueTypeFont::ascentShare(unsigned pixelSize) {
    constexpr float kDefault = 0.8f;
    FontState& f = font();
    if (f.state != State::OPEN || pixelSize == 0 || pixelSize > kMaxPixelSize) {
        return kDefault;
    }
    auto it = f.ascents.find(pixelSize);
    if (it != f.ascents.end()) {
        return it->second;
    }
    float share = kDefault;
    if (setPixelSize(f, pixelSize)) {
        const FT_Size_Metrics& m = f.freetype.face->size->metrics;
        const double ascender = static_cast<double>(m.ascender);
        // The descender is negative below the baseline, so subtracting it adds its depth: 1536 and
        // -512 give 1536 / 2048 = 0.75.
        const double total = ascender - static_cast<double>(m.descender);
        // Metrics that would put the share outside 0..1 keep the default, which is cached like a
        // measured share.
        if (ascender > 0 && total > 0 && ascender <= total) {
            share = static_cast<float>(ascender / total);
        }
    }
    f.ascents.emplace(pixelSize, share);
    return share;
}

uint32_t TrueTypeFont::codepointAt(const std::string& text, size_t i) {
    if (i >= text.size()) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        return c;
    }
    const size_t len = TextMetric::characterLength(text, i);
    if (len < 2) {
        return 0;  // a byte that is no character's start
    }
    // Keeps the payload bits of the first byte: three bytes E2 82 AC start with E2 & 0x0f = 2, and
    // six bits from each following byte make 0x20AC.
    uint32_t cp = c & (0xff >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    }
    return cp;
}

}  // namespace engine
