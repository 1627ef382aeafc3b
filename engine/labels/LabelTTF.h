#pragma once
// A text label in a system or TTF font, measured with TextMetric (or, when
// asked, by the font's advances: TrueTypeFont). Without dimensions the
// content size is the text's measure; with a width the text wraps to it
// (TextMetric::wrap) and the height is one font size per line unless the
// dimensions give one. Lines are aligned inside the content size. The
// label's texture is a picture of its content size: with the font open
// (TrueTypeFont), each character's glyph in the fill colour, its coverage as
// alpha, centred in the room its measure gives it on the line's baseline;
// without a font named, an opaque white cell (its width, the line's height)
// for every character that is not a blank, so that render textures still
// see where the text is; with a font that could not be opened, nothing. The
// label's colour and opacity tint it as a sprite's do. Outline and shadow are
// kept as data and not drawn. The one font of every label is named by the
// program (TrueTypeFont::use); the font name is kept as data.
#include <string>
#include <vector>

#include "engine/sprites/Sprite.h"

namespace engine {

class Image;

enum class TextAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class VerticalTextAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

class LabelTTF : public Sprite {
  public:
    struct Line {
        std::string text;
        Vec2 origin;  // bottom-left corner in the label's space
        float width = 0.0f;
    };

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment = VerticalTextAlignment::TOP);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment alignment,
                        VerticalTextAlignment verticalAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_verticalAlignment; }

    // Outline and shadow, kept as data (`update` is accepted for the engine's
    // signature; the texture is always current).
    void enableStroke(const Color3B& color, float size, bool update = true);
    void disableStroke(bool update = true);
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    const Color3B& getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }
    void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
    void disableShadow(bool update = true);
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    void setFontFillColor(const Color3B& color, bool update = true);
    const Color3B& getFontFillColor() const { return m_fillColor; }

    // The laid-out lines.
    const std::vector<Line>& getLines() const { return m_lines; }
    size_t getLineCount() const { return m_lines.size(); }

  protected:
    LabelTTF() = default;

  private:
    void relayout();
    // The room the character starting at byte i takes on its line.
    float characterWidth(const std::string& text, size_t i) const;
    // The font size as whole pixels for the font (0: none drawn).
    unsigned pixelSize() const;
    void drawCells(Image* image) const;
    void drawGlyphs(Image* image) const;

    std::string m_text;
    std::string m_fontName = "Helvetica";
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextAlignment m_alignment = TextAlignment::CENTER;
    VerticalTextAlignment m_verticalAlignment = VerticalTextAlignment::TOP;
    bool m_strokeEnabled = false;
    Color3B m_strokeColor{0, 0, 0};
    float m_strokeSize = 0.0f;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    float m_shadowOpacity = 0.0f;
    float m_shadowBlur = 0.0f;
    Color3B m_fillColor;
    std::vector<Line> m_lines;
};

}  // namespace engine
