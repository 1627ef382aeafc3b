#include "engine/labels/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/TextMetric.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {
namespace {

// What a label's picture is drawn from: its text, font size, dimensions and
// alignments (which give its lines), the font and how it measures, and the
// fill colour the glyphs take (only with a font open).
struct DrawnKey {
    std::string text;
    float fontSize = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int alignment = 0;
    int verticalAlignment = 0;
    int state = 0;
    unsigned fontGeneration = 0;
    bool byAdvance = false;
    Color3B fill;
    // The outline and the shadow, drawn only with a font open (zero otherwise).
    Color3B stroke{0, 0, 0};
    int strokeRadius = 0;
    int shadowX = 0;
    int shadowY = 0;
    int shadowAlpha = 0;
    int shadowBlur = 0;

    bool decorationEquals(const DrawnKey& o) const {
        return stroke == o.stroke && strokeRadius == o.strokeRadius && shadowX == o.shadowX &&
               shadowY == o.shadowY && shadowAlpha == o.shadowAlpha && shadowBlur == o.shadowBlur;
    }

    bool operator==(const DrawnKey& o) const {
        // Bitwise on the floats: a NaN size is its own key, never a miss forever.
        return text == o.text && std::memcmp(&fontSize, &o.fontSize, sizeof fontSize) == 0 &&
               std::memcmp(&width, &o.width, sizeof width) == 0 &&
               std::memcmp(&height, &o.height, sizeof height) == 0 && alignment == o.alignment &&
               verticalAlignment == o.verticalAlignment && state == o.state &&
               fontGeneration == o.fontGeneration && byAdvance == o.byAdvance && fill == o.fill &&
               decorationEquals(o);
    }
};

struct DrawnKeyHash {
    size_t operator()(const DrawnKey& k) const {
        auto bits = [](float v) {
            uint32_t b = 0;
            std::memcpy(&b, &v, sizeof b);
            return size_t(b);
        };
        size_t h = std::hash<std::string>()(k.text);
        for (size_t part :
             {bits(k.fontSize), bits(k.width), bits(k.height), size_t(k.alignment),
              size_t(k.verticalAlignment), size_t(k.state), size_t(k.fontGeneration), size_t(k.byAdvance),
              size_t(k.fill.r) << 16 | size_t(k.fill.g) << 8 | k.fill.b,
              size_t(k.stroke.r) << 16 | size_t(k.stroke.g) << 8 | k.stroke.b, size_t(k.strokeRadius),
              size_t(k.shadowX), size_t(k.shadowY), size_t(k.shadowAlpha), size_t(k.shadowBlur)}) {
            h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// Label pictures already drawn: the same text drawn the same way again (a
// lock caption on every stage node, a caption on every list row) shares the
// texture instead of filling and drawing a new picture, and takes the lines
// and size laid out with it instead of wrapping and measuring again (the key
// holds everything they are made from). Textures are only read once made.
// Bounded in entries and pixels; the least recently used go.
class DrawnTextures {
  public:
    static constexpr size_t kMaxEntries = 512;
    static constexpr size_t kMaxBytes = size_t(32) << 20;
    static constexpr size_t kMaxEntryBytes = size_t(1) << 20;

    // The texture, with the lines and size copied out; null when not drawn.
    Texture2D* find(const DrawnKey& key, std::vector<LabelTTF::Line>* lines, Size* size) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_index.find(key);
        if (it == m_index.end()) {
            return nullptr;
        }
        m_order.splice(m_order.begin(), m_order, it->second);
        *lines = it->second->lines;
        *size = it->second->size;
        return it->second->texture;
    }

    void add(const DrawnKey& key, Texture2D* texture, size_t bytes, const std::vector<LabelTTF::Line>& lines,
             const Size& size) {
        if (texture == nullptr || bytes > kMaxEntryBytes) {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_index.count(key) != 0) {
            return;
        }
        texture->retain();
        m_order.push_front(Entry{key, texture, bytes, lines, size});
        m_index.emplace(key, m_order.begin());
        m_bytes += bytes;
        while (m_order.size() > kMaxEntries || m_bytes > kMaxBytes) {
            Entry& last = m_order.back();
            m_bytes -= last.bytes;
            last.texture->release();
            m_index.erase(last.key);
            m_order.pop_back();
        }
    }

  private:
    struct Entry {
        DrawnKey key;
        Texture2D* texture;  // retained
        size_t bytes;
        std::vector<LabelTTF::Line> lines;
        Size size;
    };
    std::mutex m_mutex;
    std::list<Entry> m_order;  // most recently used first
    std::unordered_map<DrawnKey, std::list<Entry>::iterator, DrawnKeyHash> m_index;
    size_t m_bytes = 0;
};

// Where the first line's top edge and a line's left edge go inside the
// content size, by the alignments.
float firstLineTop(VerticalTextAlignment alignment, float height, float textHeight) {
    if (alignment == VerticalTextAlignment::CENTER) {
        return height - (height - textHeight) / 2.0f;
    }
    return alignment == VerticalTextAlignment::BOTTOM ? textHeight : height;
}

float lineLeft(TextAlignment alignment, float width, float lineWidth) {
    if (alignment == TextAlignment::CENTER) {
        return (width - lineWidth) / 2.0f;
    }
    return alignment == TextAlignment::RIGHT ? width - lineWidth : 0.0f;
}

DrawnTextures& drawnTextures() {
    static DrawnTextures* textures = new DrawnTextures();  // never destroyed: labels may go at exit
    return *textures;
}

}  // namespace

LabelTTF* LabelTTF::create() {
    return create("", "Helvetica", 12.0f);
}

LabelTTF* LabelTTF::createHeld() {
    auto* label = new LabelTTF();
    label->holdLayout();
    // The members start as initWithString("", "Helvetica", 12, no dimensions,
    // centre, top) sets them: only the sprite and the pending layout remain.
    if (!label->Sprite::init()) {
        delete label;
        return nullptr;
    }
    label->relayout();
    label->autorelease();
    return label;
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
    const bool changed = !m_strokeEnabled || color != m_strokeColor || !(size == m_strokeSize);
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
    if (changed) {
        relayoutDecoration();
    }
}

void LabelTTF::disableStroke(bool) {
    if (m_strokeEnabled) {
        m_strokeEnabled = false;
        relayoutDecoration();
    }
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool) {
    const bool changed = !m_shadowEnabled || offset != m_shadowOffset || !(opacity == m_shadowOpacity) ||
                         !(blur == m_shadowBlur);
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
    if (changed) {
        relayoutDecoration();
    }
}

void LabelTTF::disableShadow(bool) {
    if (m_shadowEnabled) {
        m_shadowEnabled = false;
        relayoutDecoration();
    }
}

void LabelTTF::relayoutDecoration() {
    // Outline and shadow are drawn in the glyphs' picture, which only a font draws.
    if (TrueTypeFont::state() == TrueTypeFont::State::OPEN) {
        relayout();
    }
}

namespace {
// Outline radii, shadow offsets and blurs come from code and scripts: whole
// pixels, bounded while still floats, so a huge one costs no huge loop.
constexpr int kMaxStrokeRadius = 8;
constexpr int kMaxShadowOffset = 64;
constexpr int kMaxShadowBlur = 8;

int boundedPixels(float v, int lo, int hi) {
    if (!(v >= float(lo))) {
        return lo;
    }
    return v >= float(hi) ? hi : static_cast<int>(std::lround(v));
}

// The coverage spread to every pixel within `radius` (a disc): the outline.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& cover, long w, long h, int radius) {
    std::vector<uint8_t> out(cover.size(), 0);
    for (long y = 0; y < h; ++y) {
        for (long x = 0; x < w; ++x) {
            const uint8_t c = cover[size_t(y * w + x)];
            if (c == 0) {
                continue;
            }
            for (int dy = -radius; dy <= radius; ++dy) {
                const long yy = y + dy;
                if (yy < 0 || yy >= h) {
                    continue;
                }
                for (int dx = -radius; dx <= radius; ++dx) {
                    const long xx = x + dx;
                    if (xx < 0 || xx >= w || dx * dx + dy * dy > radius * radius) {
                        continue;
                    }
                    uint8_t& o = out[size_t(yy * w + xx)];
                    o = std::max(o, c);
                }
            }
        }
    }
    return out;
}

// A box blur of `radius` in both directions (edges read as empty).
std::vector<uint8_t> blurred(const std::vector<uint8_t>& cover, long w, long h, int radius) {
    std::vector<uint8_t> across(cover.size(), 0);
    std::vector<uint8_t> out(cover.size(), 0);
    const unsigned span = unsigned(2 * radius + 1);
    for (long y = 0; y < h; ++y) {
        for (long x = 0; x < w; ++x) {
            unsigned sum = 0;
            for (long xx = std::max(0L, x - radius); xx <= std::min(w - 1, x + radius); ++xx) {
                sum += cover[size_t(y * w + xx)];
            }
            across[size_t(y * w + x)] = uint8_t(sum / span);
        }
    }
    for (long y = 0; y < h; ++y) {
        for (long x = 0; x < w; ++x) {
            unsigned sum = 0;
            for (long yy = std::max(0L, y - radius); yy <= std::min(h - 1, y + radius); ++yy) {
                sum += across[size_t(yy * w + x)];
            }
            out[size_t(y * w + x)] = uint8_t(sum / span);
        }
    }
    return out;
}

// `top` (colour, alpha 0..255) over the pixel p, both unpremultiplied.
void over(unsigned char* p, const Color3B& top, unsigned alpha) {
    if (alpha == 0) {
        return;
    }
    const unsigned below = unsigned(p[3]) * (255 - alpha) / 255;
    const unsigned a = alpha + below;
    auto mix = [&](unsigned t, unsigned b) { return uint8_t((t * alpha + b * below + a / 2) / a); };
    p[0] = mix(top.r, p[0]);
    p[1] = mix(top.g, p[1]);
    p[2] = mix(top.b, p[2]);
    p[3] = uint8_t(a);
}
}  // namespace

void LabelTTF::drawDecoration(Image* image, const Decoration& look) const {
    // The glyphs drawn so far (fill colour, coverage as alpha) go on top of
    // their outline (the coverage spread by the outline's radius, in its
    // colour), which goes on top of the shadow (the outlined shape moved by
    // the offset, y up, blurred, black at the shadow's opacity).
    const long w = static_cast<long>(image->getWidth());
    const long h = static_cast<long>(image->getHeight());
    unsigned char* pixels = image->getData();
    std::vector<uint8_t> fill(size_t(w * h));
    for (size_t i = 0; i < fill.size(); ++i) {
        fill[i] = pixels[i * 4 + 3];
    }
    const std::vector<uint8_t> outline = look.strokeRadius > 0 ? dilate(fill, w, h, look.strokeRadius) : fill;
    std::vector<uint8_t> shadow;
    if (look.shadowAlpha > 0) {
        shadow.assign(fill.size(), 0);
        for (long y = 0; y < h; ++y) {
            const long from = y + look.shadowY;  // rows go down, the offset up
            if (from < 0 || from >= h) {
                continue;
            }
            for (long x = 0; x < w; ++x) {
                const long fromX = x - look.shadowX;
                if (fromX >= 0 && fromX < w) {
                    shadow[size_t(y * w + x)] = uint8_t(unsigned(outline[size_t(from * w + fromX)]) *
                                                        unsigned(look.shadowAlpha) / 255);
                }
            }
        }
        if (look.shadowBlur > 0) {
            shadow = blurred(shadow, w, h, look.shadowBlur);
        }
    }
    for (size_t i = 0; i < fill.size(); ++i) {
        unsigned char* p = pixels + i * 4;
        p[0] = p[1] = p[2] = p[3] = 0;
        if (!shadow.empty()) {
            over(p, Color3B(0, 0, 0), shadow[i]);
        }
        if (look.strokeRadius > 0) {
            over(p, m_strokeColor, outline[i]);
        }
        over(p, m_fillColor, fill[i]);
    }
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

LabelTTF::Decoration LabelTTF::currentDecoration() const {
    Decoration look;
    if (m_strokeEnabled) {
        look.strokeRadius = boundedPixels(m_strokeSize, 0, kMaxStrokeRadius);
    }
    if (m_shadowEnabled) {
        look.shadowAlpha = boundedPixels(clamp01(m_shadowOpacity) * 255.0f, 0, 255);
        look.shadowX = boundedPixels(m_shadowOffset.width, -kMaxShadowOffset, kMaxShadowOffset);
        look.shadowY = boundedPixels(m_shadowOffset.height, -kMaxShadowOffset, kMaxShadowOffset);
        look.shadowBlur = boundedPixels(m_shadowBlur, 0, kMaxShadowBlur);
    }
    return look;
}

void LabelTTF::draw() {
    layoutIfPending();
    Sprite::draw();
}

Size LabelTTF::emptySize() const {
    return Size(m_dimensions.width > 0.0f ? m_dimensions.width : 0.0f,
                m_dimensions.height > 0.0f ? m_dimensions.height : m_fontSize);
}

void LabelTTF::makeEmptyLine() {
    // What the wrap gives an empty text: one empty line, placed by the
    // alignments in the empty label's size.
    m_emptyLineDue = false;
    const Size size = emptySize();
    m_lines.resize(1);
    Line& line = m_lines.front();
    line.text.clear();
    line.width = 0.0f;
    line.origin = Vec2(lineLeft(m_alignment, size.width, 0.0f),
                       firstLineTop(m_verticalAlignment, size.height, m_fontSize) - m_fontSize);
}

void LabelTTF::relayout() {
    if (m_layoutHeld) {
        m_layoutPending = true;
        return;
    }
    layout();
}

// The text wrapped into lines with their widths and places; the content
// size back (the dimensions, or the widest line by the lines' height).
Size LabelTTF::wrapLines(bool byAdvance) {
    std::vector<std::string> texts =
        byAdvance
            ? TextMetric::wrapBy(m_text, m_dimensions.width,
                                 [this](const std::string& t, size_t i) { return characterWidth(t, i); })
            : TextMetric::wrap(m_text, m_fontSize, m_dimensions.width);
    const float textHeight = m_fontSize * static_cast<float>(texts.size());
    // The lines take the wrapped texts (moved: they are not used again) and
    // their widths into the list's room from the last layout; their places
    // follow once the widest is known.
    m_lines.clear();
    m_lines.reserve(texts.size());
    float widest = 0.0f;
    for (std::string& text : texts) {
        Line line;
        if (byAdvance) {
            for (size_t i = 0; i < text.size(); i += TextMetric::characterLength(text, i)) {
                line.width += characterWidth(text, i);
            }
        } else {
            line.width = TextMetric::measure(text, m_fontSize).width;
        }
        widest = std::max(widest, line.width);
        line.text = std::move(text);
        m_lines.push_back(std::move(line));
    }
    const Size size(m_dimensions.width > 0.0f ? m_dimensions.width : widest,
                    m_dimensions.height > 0.0f ? m_dimensions.height : textHeight);
    const float top =
        firstLineTop(m_verticalAlignment, size.height, textHeight);  // top edge of the first line
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        line.origin =
            Vec2(lineLeft(m_alignment, size.width, line.width), top - m_fontSize * static_cast<float>(i + 1));
    }
    return size;
}

void LabelTTF::layout() {
    m_layoutPending = false;
    if (m_text.empty()) {
        // Most labels of a layout start empty and are filled later: their one
        // empty line (what the wrap gives) and no picture, without its lists.
        // The line itself is made when asked for (getLines): most of them
        // never are, and a label then owns no line list at all.
        m_lines.clear();
        m_emptyLineDue = true;
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, emptySize().width, emptySize().height));
        return;
    }
    m_emptyLineDue = false;
    const bool byAdvance = TrueTypeFont::measuresByAdvance();
    DrawnKey key;
    key.text = m_text;
    key.fontSize = m_fontSize;
    key.width = m_dimensions.width;
    key.height = m_dimensions.height;
    key.alignment = static_cast<int>(m_alignment);
    key.verticalAlignment = static_cast<int>(m_verticalAlignment);
    key.state = static_cast<int>(TrueTypeFont::state());
    key.fontGeneration = TrueTypeFont::generation();
    key.byAdvance = byAdvance;
    Decoration decoration;
    if (TrueTypeFont::state() == TrueTypeFont::State::OPEN) {
        key.fill = m_fillColor;
        decoration = currentDecoration();
        key.stroke = decoration.strokeRadius > 0 ? m_strokeColor : Color3B(0, 0, 0);
        key.strokeRadius = decoration.strokeRadius;
        key.shadowX = decoration.shadowX;
        key.shadowY = decoration.shadowY;
        key.shadowAlpha = decoration.shadowAlpha;
        key.shadowBlur = decoration.shadowBlur;
    }
    Size drawnSize;
    if (Texture2D* drawn = drawnTextures().find(key, &m_lines, &drawnSize)) {
        setTexture(drawn);
        setTextureRect(Rect(0, 0, drawnSize.width, drawnSize.height));
        return;
    }
    const Size size = wrapLines(byAdvance);

    // The picture, of the content size. Font sizes and dimensions come from
    // layouts and scripts and may be negative, NaN or huge; they are bounded
    // while still floats, since converting an out-of-range float to an
    // integer is undefined. A bad side gives no picture.
    auto side = [](float v) {
        return v > 0.0f && v <= float(Image::MAX_SIDE) ? static_cast<unsigned>(std::ceil(v)) : 0u;
    };
    const unsigned w = side(size.width);
    const unsigned h = side(size.height);
    if (m_text.empty() || w == 0 || h == 0) {
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, size.width, size.height));
        return;
    }
    auto* image = new Image();
    if (!image->initWithColor(w, h, Color4B(0, 0, 0, 0))) {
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
            if (decoration.strokeRadius > 0 || decoration.shadowAlpha > 0) {
                drawDecoration(image, decoration);
            }
            break;
        case TrueTypeFont::State::UNUSABLE:
            break;  // no text: the font named could not be opened (logged when it was named)
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    drawnTextures().add(key, texture, size_t(w) * size_t(h) * 4, m_lines, size);
    setTexture(texture);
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
