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
// label's colour and opacity tint it as a sprite's do. With the font open the
// outline and the shadow are drawn in the same picture, under the glyphs and
// inside the content size: the outline is the glyphs' coverage spread to
// every pixel within the stroke size (rounded, at most 8) in the stroke
// colour; the shadow is that outlined shape moved by the offset (y up,
// rounded, at most 64), box-blurred by the blur (at most 8), black at the
// shadow's opacity. Without a font they are kept as data only. The one font
// of every label is named by the program (TrueTypeFont::use); the font name is
// kept as data.
#include <string>
#include <vector>

#include "engine/sprites/Sprite.h"

namespace engine {

class Image;

enum class TextAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class VerticalTextAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

// Everything a label's text is drawn with, given at once: the font, its
// size, the alignments inside the dimensions (zero: the text's own size),
// the fill colour and the outline.
struct FontDefinition {
    std::string m_fontName = "Helvetica";
    float m_fontSize = 12.0f;
    TextAlignment m_alignment = TextAlignment::CENTER;
    VerticalTextAlignment m_vertAlignment = VerticalTextAlignment::TOP;
    Size m_dimensions;
    Color3B m_fontFillColor{255, 255, 255};
    bool m_strokeEnabled = false;
    Color3B m_strokeColor{0, 0, 0};
    float m_strokeSize = 0.0f;
};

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
    // An empty label like create()'s with its layout held from the start, for
    // a reader that sets its properties and then releases it: not laid out
    // until then (or until a query needs it).
    static LabelTTF* createHeld();

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment alignment,
                        VerticalTextAlignment verticalAlignment);
    // A label drawn as the definition says; null when init fails.
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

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

    // Outline and shadow (`update` is accepted for the engine's signature;
    // the texture is always current).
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
    const std::vector<Line>& getLines() const {
        layoutIfPending();
        if (m_emptyLineDue) {
            const_cast<LabelTTF*>(this)->makeEmptyLine();
        }
        return m_lines;
    }
    size_t getLineCount() const { return getLines().size(); }

    // While held, property changes only mark the layout stale, so a reader
    // setting text, font size, dimensions and alignments lays out once, at
    // release. The content size, lines and drawing lay out first if stale;
    // the texture is current only once released, so a holder releases before
    // handing the label on or setting anything else.
    void holdLayout() { m_layoutHeld = true; }
    void releaseLayout() {
        m_layoutHeld = false;
        layoutIfPending();
    }
    bool isLayoutHeld() const { return m_layoutHeld; }

    const Size& getContentSize() const override {
        layoutIfPending();
        return Sprite::getContentSize();
    }
    void draw() override;

  protected:
    LabelTTF() = default;

  private:
    // Lays out now, or marks the layout stale while held.
    void relayout();
    void layout();
    Size wrapLines(bool byAdvance);
    // An empty text's size, and its one line, made when first asked for.
    Size emptySize() const;
    void makeEmptyLine();
    // Stale state is not what a caller sees: the const queries lay out first.
    void layoutIfPending() const {
        if (m_layoutPending) {
            const_cast<LabelTTF*>(this)->layout();
        }
    }
    // The room the character starting at byte i takes on its line.
    float characterWidth(const std::string& text, size_t i) const;
    // The font size as whole pixels for the font (0: none drawn).
    unsigned pixelSize() const;
    void drawCells(Image* image) const;
    void drawGlyphs(Image* image) const;
    // The outline and shadow as drawn: whole pixels, bounded (0: none).
    struct Decoration {
        int strokeRadius = 0;
        int shadowX = 0;
        int shadowY = 0;
        int shadowAlpha = 0;  // 0..255
        int shadowBlur = 0;
    };
    Decoration currentDecoration() const;
    void drawDecoration(Image* image, const Decoration& look) const;
    // A changed outline or shadow draws the picture again (only a font draws them).
    void relayoutDecoration();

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
    bool m_layoutHeld = false;
    bool m_layoutPending = false;
    bool m_emptyLineDue = false;  // the text is empty and m_lines not yet its one line
};

}  // namespace engine
