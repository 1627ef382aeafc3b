#pragma once
// A bitmap font description (the text ".fnt" format of bitmap-font tools):
// "info" (face, size), "common" (lineHeight, base, scaleW, scaleH, pages),
// "page" (id, file), "char" (id, x, y, width, height, xoffset, yoffset,
// xadvance, page) and "kerning" (first, second, amount) lines of key=value
// pairs; other lines are ignored. Parsed configurations are cached by file.
// Outside data: numbers are read within range (a value that is not a number
// reads 0), glyphs with a negative size are dropped, and page files that are
// absolute or climb with ".." are refused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class BMFontConfiguration {
  public:
    struct Glyph {
        Rect rect;  // in the page picture, origin top-left
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        float xAdvance = 0.0f;
        int page = 0;
    };

    // Null (logged) when the text has no "common" line with a line height.
    static std::unique_ptr<BMFontConfiguration> parse(const std::string& text);
    // Read through FileUtils and cached; null when missing or unreadable.
    // The page file is taken relative to the font file.
    static const BMFontConfiguration* configurationForFile(const std::string& fntFile);
    static void purgeCache();

    const std::string& getFace() const { return m_face; }
    float getFontSize() const { return m_fontSize; }
    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    // The first page's picture as named in the file (empty when none).
    const std::string& getAtlasName() const { return m_atlasName; }
    // The picture's path as found next to the font file (set by configurationForFile).
    const std::string& getAtlasPath() const { return m_atlasPath; }
    const Glyph* glyph(uint32_t codePoint) const;
    size_t getGlyphCount() const { return m_glyphs.size(); }
    float kerning(uint32_t first, uint32_t second) const;

  private:
    std::string m_face;
    float m_fontSize = 0.0f;
    float m_lineHeight = 0.0f;
    float m_base = 0.0f;
    std::string m_atlasName;
    std::string m_atlasPath;
    std::map<uint32_t, Glyph> m_glyphs;
    std::map<uint64_t, float> m_kerning;
};

}  // namespace engine
