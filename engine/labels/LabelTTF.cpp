#include "engine/labels/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextMetric.h"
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

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
    auto* label = new LabelTTF();
    if (!label->initWithStringAndTextDefinition(text, definition)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
    if (!initWithString(text, definition.m_fontName, definition.m_fontSize, definition.m_dimensions,
                        definition.m_alignment, definition.m_vertAlignment)) {
        return false;
    }
    setFontFillColor(definition.m_fontFillColor);
    if (definition.m_strokeEnabled) {
        enableStroke(definition.m_strokeColor, definition.m_strokeSize);
    }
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
    m_fillColor = color;
}

void LabelTTF::relayout() {
    const std::vector<std::string> texts = TextMetric::wrap(m_text, m_fontSize, m_dimensions.width);
    const float textHeight = m_fontSize * static_cast<float>(texts.size());
    float widest = 0.0f;
    std::vector<float> widths;
    for (const std::string& line : texts) {
        widths.push_back(TextMetric::measure(line, m_fontSize).width);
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

    // The picture: one white cell per character that is not a blank. Font
    // sizes and dimensions come from layouts and scripts and may be negative,
    // NaN or huge; they are bounded while still floats, since converting an
    // out-of-range float to an integer is undefined. A bad side gives no picture.
    auto side = [](float v) {
        return v > 0.0f && v <= float(Image::MAX_SIDE) ? static_cast<unsigned>(std::ceil(v)) : 0u;
    };
    auto edge = [](float v, unsigned hi) {
        return v > 0.0f ? (v < float(hi) ? static_cast<int>(std::floor(v)) : int(hi)) : 0;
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
    for (const Line& line : m_lines) {
        float x = line.origin.x;
        for (size_t i = 0; i < line.text.size(); i += TextMetric::characterLength(line.text, i)) {
            const float cw = TextMetric::characterWidth(line.text, i, m_fontSize);
            if (line.text[i] != ' ' && line.text[i] != '\t') {
                const int x0 = edge(x, w);
                const int x1 = edge(x + cw, w);
                const int y0 = edge(line.origin.y, h);
                const int y1 = edge(line.origin.y + m_fontSize, h);
                for (int py = y0; py < y1; ++py) {
                    for (int px = x0; px < x1; ++px) {
                        image->setPixel(unsigned(px), h - 1 - unsigned(py), Color4B(255, 255, 255, 255));
                    }
                }
            }
            x += cw;
        }
    }
    setTexture(Texture2D::createWithImage(image));
    image->release();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

}  // namespace engine
