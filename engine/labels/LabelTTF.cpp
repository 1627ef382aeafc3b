#include "engine/labels/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextMetric.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

LabelTTF* LabelTTF::create() {
    return create("", "Helvetica", 12.0f);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::CENTER, VerticalTextAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment,
                           VerticalTextAlignment verticalAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment) {
    if (!Sprite::init()) {
        return false;
    }
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_alignment = alignment;
    m_verticalAlignment = verticalAlignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        relayout();
    }
}

void LabelTTF::setFontName(const std::string& name) {
    m_fontName = name;
}

void LabelTTF::setFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        relayout();
    }
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions != m_dimensions) {
        m_dimensions = dimensions;
        relayout();
    }
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment != m_alignment) {
        m_alignment = alignment;
        relayout();
    }
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment != m_verticalAlignment) {
        m_verticalAlignment = alignment;
        relayout();
    }
}

void LabelTTF::enableStroke(const Color3B& color, float size, bool) {
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
}

void LabelTTF::disableStroke(bool) {
    m_strokeEnabled = false;
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool) {
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
}

void LabelTTF::disableShadow(bool) {
    m_shadowEnabled = false;
}

void LabelTTF::setFontFillColor(const Color3B& color, bool) {
    if (color != m_fillColor) {
        m_fillColor = color;
        if (TrueTypeFont::state() == TrueTypeFont::State::OPEN) {
            relayout();  // the glyphs are drawn in it
        }
    }
}

float LabelTTF::characterWidth(const std::string& text, size_t i) const {
    if (TrueTypeFont::measuresByAdvance()) {
        const TrueTypeFont::Glyph* g = TrueTypeFont::glyph(TrueTypeFont::codepointAt(text, i), pixelSize());
        if (g != nullptr) {
            return g->advance * m_fontSize / static_cast<float>(pixelSize());
        }
    }
    return TextMetric::characterWidth(text, i, m_fontSize);
}

unsigned LabelTTF::pixelSize() const {
    // Sizes come from layouts and scripts: bounded while still a float.
    if (!(m_fontSize >= 0.5f) || m_fontSize > float(TrueTypeFont::kMaxPixelSize)) {
        return 0;
    }
    return static_cast<unsigned>(m_fontSize + 0.5f);
}

void LabelTTF::relayout() {
    const bool byAdvance = TrueTypeFont::measuresByAdvance();
    const std::vector<std::string> texts =
        byAdvance
            ? TextMetric::wrapBy(m_text, m_dimensions.width,
                                 [this](const std::string& t, size_t i) { return characterWidth(t, i); })
            : TextMetric::wrap(m_text, m_fontSize, m_dimensions.width);
    const float textHeight = m_fontSize * static_cast<float>(texts.size());
    float widest = 0.0f;
    std::vector<float> widths;
    for (const std::string& line : texts) {
        float width = 0.0f;
        if (byAdvance) {
            for (size_t i = 0; i < line.size(); i += TextMetric::characterLength(line, i)) {
                width += characterWidth(line, i);
            }
        } else {
            width = TextMetric::measure(line, m_fontSize).width;
        }
        widths.push_back(width);
        widest = std::max(widest, widths.back());
    }
    const Size size(m_dimensions.width > 0.0f ? m_dimensions.width : widest,
                    m_dimensions.height > 0.0f ? m_dimensions.height : textHeight);
    float top = size.height;  // top edge of the first line
    if (m_verticalAlignment == VerticalTextAlignment::CENTER) {
        top = size.height - (size.height - textHeight) / 2.0f;
    } else if (m_verticalAlignment == VerticalTextAlignment::BOTTOM) {
        top = textHeight;
    }
    m_lines.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        Line line;
        line.text = texts[i];
        line.width = widths[i];
        float x = 0.0f;
        if (m_alignment == TextAlignment::CENTER) {
            x = (size.width - line.width) / 2.0f;
        } else if (m_alignment == TextAlignment::RIGHT) {
            x = size.width - line.width;
        }
        line.origin = Vec2(x, top - m_fontSize * static_cast<float>(i + 1));
        m_lines.push_back(line);
    }

    // The picture, of the content size. Font sizes and dimensions come from
    // layouts and scripts and may be negative, NaN or huge; they are bounded
    // while still floats, since converting an out-of-range float to an
    // integer is undefined. A bad side gives no picture.
    auto side = [](float v) {
        return v > 0.0f && v <= float(Image::MAX_SIDE) ? static_cast<unsigned>(std::ceil(v)) : 0u;
    };
    const unsigned w = side(size.width);
    const unsigned h = side(size.height);
    auto* image = new Image();
    if (m_text.empty() || !image->initWithColor(w, h, Color4B(0, 0, 0, 0))) {
        image->release();
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, size.width, size.height));
        return;
    }
    switch (TrueTypeFont::state()) {
        case TrueTypeFont::State::NONE:
            drawCells(image);
            break;
        case TrueTypeFont::State::OPEN:
            drawGlyphs(image);
            break;
        case TrueTypeFont::State::UNUSABLE:
            break;  // no text: the font named could not be opened (logged when it was named)
    }
    setTexture(Texture2D::createWithImage(image));
    image->release();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

namespace {
int pixelEdge(float v, unsigned hi) {
    return v > 0.0f ? (v < float(hi) ? static_cast<int>(std::floor(v)) : int(hi)) : 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

void LabelTTF::drawCells(Image* image) const {
    // Without a font: one opaque white cell per character that is not a blank.
    const unsigned w = image->getWidth();
    const unsigned h = image->getHeight();
    for (const Line& line : m_lines) {
        float x = line.origin.x;
        for (size_t i = 0; i < line.text.size(); i += TextMetric::characterLength(line.text, i)) {
            const float cw = TextMetric::characterWidth(line.text, i, m_fontSize);
            if (!isBlank(line.text[i])) {
                const int x0 = pixelEdge(x, w);
                const int x1 = pixelEdge(x + cw, w);
                const int y0 = pixelEdge(line.origin.y, h);
                const int y1 = pixelEdge(line.origin.y + m_fontSize, h);
                for (int py = y0; py < y1; ++py) {
                    for (int px = x0; px < x1; ++px) {
                        image->setPixel(unsigned(px), h - 1 - unsigned(py), Color4B(255, 255, 255, 255));
                    }
                }
            }
            x += cw;
        }
    }
}

void LabelTTF::drawGlyphs(Image* image) const {
    // The font's glyphs in the fill colour, their coverage as alpha. Each
    // character keeps the room its measure gives it: measured by the fixed
    // metric, its glyph is centred in that room; by advance, the pen moves
    // by the glyph's own advance.
    const unsigned px = pixelSize();
    if (px == 0) {
        return;
    }
    const bool byAdvance = TrueTypeFont::measuresByAdvance();
    const long w = static_cast<long>(image->getWidth());
    const long h = static_cast<long>(image->getHeight());
    const float ascent = TrueTypeFont::ascentShare(px) * m_fontSize;
    const float scale = m_fontSize / static_cast<float>(px);
    unsigned char* pixels = image->getData();
    for (const Line& line : m_lines) {
        // Rows from the top: the line's top edge is its origin plus one font size.
        const long baseline =
            static_cast<long>(std::floor(float(h) - (line.origin.y + m_fontSize) + ascent + 0.5f));
        // A line far outside the picture (a long text in a short box) shows
        // nothing: its glyphs are not looked at.
        const long reach = 4 * long(px);
        if (baseline + reach < 0 || baseline - reach >= h) {
            continue;
        }
        float x = line.origin.x;
        for (size_t i = 0; i < line.text.size(); i += TextMetric::characterLength(line.text, i)) {
            const float room = characterWidth(line.text, i);
            const TrueTypeFont::Glyph* g =
                isBlank(line.text[i]) ? nullptr
                                      : TrueTypeFont::glyph(TrueTypeFont::codepointAt(line.text, i), px);
            if (g != nullptr) {
                const float pen = byAdvance ? x : x + (room - g->advance * scale) / 2.0f;
                const long left = static_cast<long>(std::floor(pen + 0.5f)) + g->left;
                const long topRow = baseline - g->top;
                for (unsigned gy = 0; gy < g->rows; ++gy) {
                    const long y = topRow + long(gy);
                    if (y < 0 || y >= h) {
                        continue;
                    }
                    for (unsigned gx = 0; gx < g->width; ++gx) {
                        const long col = left + long(gx);
                        const uint8_t cover = g->coverage[size_t(gy) * g->width + gx];
                        if (col < 0 || col >= w || cover == 0) {
                            continue;
                        }
                        unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(col)) * 4;
                        p[0] = m_fillColor.r;
                        p[1] = m_fillColor.g;
                        p[2] = m_fillColor.b;
                        p[3] = std::max(p[3], cover);  // overlapping glyphs keep the stronger cover
                    }
                }
            }
            x += room;
        }
    }
}

}  // namespace engine
