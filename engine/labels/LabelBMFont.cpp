/*
 * Lays out a text in a bitmap font and draws it as one textured quad per letter. Setting the font,
 * text, width or alignment leads to relayout, which rebuilds the letter list, line count and
 * content size from the stored fields; draw only reads that result. The font configuration is
 * borrowed, while the atlas texture is retained by the label and released when replaced or
 * destroyed. Without a configuration the label has zero size and no letters.
 */
#include "engine/labels/LabelBMFont.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/core/TextMetric.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {
// The code point of the character at i (a byte that is not valid UTF-8 is itself).
uint32_t codePointAt(const std::string& s, size_t i, size_t len) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (len == 1) {
        return c;
    }
    uint32_t cp = c & (len == 2 ? 0x1f : len == 3 ? 0x0f : 0x07);
    for (size_t k = 1; k < len; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    }
    return cp;
}
}  // namespace

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    label->init();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    label->init();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Set directly rather than through the setters, so the text is laid out once, inside
    // setFntFile.
    label->m_width = width;
    label->m_alignment = alignment;
    label->m_text = text;
    if (!label->setFntFile(fntFile)) {
        // Not autoreleased yet, so a plain delete is the only release.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::~LabelBMFont() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

// Everything that can return false comes before the first change to the label. A missing atlas
// picture is not a failure: the letters are still laid out and measured, but draw shows nothing.
bool LabelBMFont::setFntFile(const std::string& fntFile) {
    const BMFontConfiguration* config = BMFontConfiguration::configurationForFile(fntFile);
    if (config == nullptr) {
        return false;
    }
    Texture2D* texture = config->getAtlasPath().empty()
                             ? nullptr
                             : TextureCache::getInstance()->addImage(config->getAtlasPath());
    if (texture != nullptr) {
        // Retained before the old one is released: both may be the same texture, and releasing
        // first could drop its last reference.
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    m_config = config;
    m_fntFile = fntFile;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        relayout();
    }
}

void LabelBMFont::setWidth(float width) {
    m_width = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    relayout();
}

// Works in two passes, because alignment needs the widest line, known only once all letters are
// placed. Empty text still yields one line, zero wide and one line height high.
void LabelBMFont::relayout() {
    m_letters.clear();
    m_lineCount = 1;
    if (m_config == nullptr) {
        setContentSize(Size());
        return;
    }
    struct Pending {
        Letter letter;
        size_t line;
    };
    std::vector<Pending> placed;
    // Starts with one entry, so back() and the maximum below are valid even for empty text.
    std::vector<float> lineWidths(1, 0.0f);
    float pen = 0.0f;
    uint32_t previous = 0;
    bool missing = false;
    const float lineHeight = m_config->getLineHeight();
    for (size_t i = 0; i < m_text.size();) {
        const size_t len = TextMetric::characterLength(m_text, i);
        const uint32_t cp = codePointAt(m_text, i, len);
        i += len;
        if (cp == '\n') {
            lineWidths.push_back(0.0f);
            pen = 0.0f;
            previous = 0;
            continue;
        }
        const BMFontConfiguration::Glyph* g = m_config->glyph(cp);
        if (g == nullptr) {
            missing = true;
            // previous stays as it was, so the next letter is kerned against the last one placed.
            continue;
        }
        float kern = previous != 0 ? m_config->kerning(previous, cp) : 0.0f;
        // With width 100, pen 90, kerning -1 and advance 12, the sum 101 wraps. The pen > 0 test
        // keeps a glyph wider than the limit from wrapping again on an empty line.
        if (m_width > 0.0f && pen > 0.0f && pen + kern + g->xAdvance > m_width) {
            lineWidths.push_back(0.0f);
            pen = 0.0f;
            kern = 0.0f;
        }
        pen += kern;
        Pending p;
        p.line = lineWidths.size() - 1;
        p.letter.codePoint = cp;
        p.letter.source = g->rect;
        p.letter.destination = Rect(pen + g->xOffset, -(g->yOffset + g->rect.size.height), g->rect.size.width,
                                    g->rect.size.height);  // y from the line's top, fixed below
        placed.push_back(p);
        pen += g->xAdvance;
        lineWidths.back() = pen;
        previous = cp;
    }
    if (missing) {
        EngineLog::log("bitmap font %s lacks characters of \"%s\"", m_fntFile.c_str(), m_text.c_str());
    }
    m_lineCount = lineWidths.size();
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = lineHeight * static_cast<float>(m_lineCount);
    for (Pending& p : placed) {
        // With a widest line of 100, a line of 60 shifts by 20 when centred and by 40 when
        // right-aligned.
        float shift = 0.0f;
        if (m_alignment == TextAlignment::CENTER) {
            shift = (widest - lineWidths[p.line]) / 2.0f;
        } else if (m_alignment == TextAlignment::RIGHT) {
            shift = widest - lineWidths[p.line];
        }
        // Turns offsets from the line's top into bottom-left coordinates: with two lines of height
        // 20, the second line's top is 20, so a glyph with yOffset 3 and height 12 lands at y = 5.
        const float lineTop = height - lineHeight * static_cast<float>(p.line);
        p.letter.destination.origin.x += shift;
        p.letter.destination.origin.y += lineTop;
        m_letters.push_back(p.letter);
    }
    setContentSize(Size(widest, height));
}

void LabelBMFont::draw() {
    if (m_letters.empty() || m_texture == nullptr) {
        return;
    }
    // Counted before the target check, so the draw call is recorded even when there is no image to
    // draw into.
    RenderContext::addDrawCalls(1);
    Image* target = RenderContext::currentTarget();
    if (target == nullptr || m_texture->getImage() == nullptr) {
        return;
    }
    CompositeStyle style;
    style.color = Color4F(getColor(), getOpacity());
    for (const Letter& letter : m_letters) {
        CompositeSource source;
        source.image = m_texture->getImage();
        source.rect = letter.source;
        const AffineTransform quad = RenderContext::currentTransform().after(
            AffineTransform::translation(letter.destination.origin.x, letter.destination.origin.y));
        Compositor::drawQuad(*target, quad, letter.destination.size, source, style);
    }
}

}  // namespace engine
