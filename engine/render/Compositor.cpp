#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"

namespace engine {
namespace {
// One channel's factor; `channel` picks the source and destination values of
// the channel being blended (for alpha both are the alphas).
float factor(unsigned f, float src, float dst, float srcA, float dstA) {
    switch (f) {
        case BLEND_ZERO:
            return 0.0f;
        case BLEND_ONE:
            return 1.0f;
        case BLEND_SRC_COLOR:
            return src;
        case BLEND_ONE_MINUS_SRC_COLOR:
            return 1.0f - src;
        case BLEND_SRC_ALPHA:
            return srcA;
        case BLEND_ONE_MINUS_SRC_ALPHA:
            return 1.0f - srcA;
        case BLEND_DST_ALPHA:
            return dstA;
        case BLEND_ONE_MINUS_DST_ALPHA:
            return 1.0f - dstA;
        case BLEND_DST_COLOR:
            return dst;
        case BLEND_ONE_MINUS_DST_COLOR:
            return 1.0f - dst;
        default:
            return 1.0f;
    }
}

// Positions and sizes come from data (layouts, frame lists, scripts) and may
// be huge or NaN: they are clamped while still floats, since converting an
// out-of-range float to int is undefined. NaN gives lo.
int clampToInt(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo))) {
        return lo;
    }
    if (v >= static_cast<float>(hi)) {
        return hi;
    }
    return static_cast<int>(v);
}

// A source rectangle farther out than this names no texel of any picture; the
// bound keeps every texel index within int.
constexpr float kMaxSourceExtent = 16777216.0f;

bool isSourceRectUsable(const Rect& r) {
    return r.size.width > 0.0f && r.size.height > 0.0f && r.size.width <= kMaxSourceExtent &&
           r.size.height <= kMaxSourceExtent && std::fabs(r.origin.x) <= kMaxSourceExtent &&
           std::fabs(r.origin.y) <= kMaxSourceExtent;
}

// The target pixels the quad may cover, clipped to the target (and to the
// scissor rectangle while the target is the frame picture).
bool coveredBox(const Image& target, const AffineTransform& t, const Size& size, int* x0, int* y0, int* x1,
                int* y1) {
    if (!(size.width > 0.0f && size.height > 0.0f)) {
        return false;
    }
    const Rect box = t.apply(Rect(0, 0, size.width, size.height));
    const int w = static_cast<int>(target.getWidth());
    const int h = static_cast<int>(target.getHeight());
    *x0 = clampToInt(std::floor(box.getMinX()), 0, w);
    *y0 = clampToInt(std::floor(box.getMinY()), 0, h);
    *x1 = clampToInt(std::ceil(box.getMaxX()), -1, w - 1);
    *y1 = clampToInt(std::ceil(box.getMaxY()), -1, h - 1);
    return RenderContext::clipToScissor(target, x0, y0, x1, y1);
}

// Bytes as 0..1, the very values Color4F(Color4B) gives (the same division),
// looked up instead of divided for every channel of every pixel.
struct UnitTable {
    float v[256];
    constexpr UnitTable() : v() {
        for (unsigned i = 0; i < 256; ++i) {
            v[i] = static_cast<uint8_t>(i) / 255.0f;
        }
    }
};
constexpr UnitTable kUnit;

bool isDefaultBlend(const BlendFunc& blend) {
    return blend.src == BLEND_SRC_ALPHA && blend.dst == BLEND_ONE_MINUS_SRC_ALPHA;
}

// The pixel at p (RGBA bytes) blended with s, for the default blend: the same
// products and sums, in the same order, as the factors give them in
// Compositor::blendPixel, without the per-channel look-up of the factors.
// With s fully transparent the pixel is left as it is, which those sums give
// too (d × 1 + s × 0, read back to the same byte).
void blendDefault(unsigned char* p, const Color4F& s) {
    if (s.a == 0.0f) {
        return;
    }
    const float keep = 1.0f - s.a;
    p[0] = roundedByte(s.r * s.a + kUnit.v[p[0]] * keep);
    p[1] = roundedByte(s.g * s.a + kUnit.v[p[1]] * keep);
    p[2] = roundedByte(s.b * s.a + kUnit.v[p[2]] * keep);
    p[3] = roundedByte(s.a * 1.0f + kUnit.v[p[3]] * keep);
}
constexpr int64_t kUprightLeast = 256;

// A texel's index along one side of the source: the quad's local coordinate
// (one of the pixel centre's, mapped back) scaled to the source rectangle,
// flipped when asked; -1 where the pixel centre is outside the quad (or NaN).
int sideIndex(float local, float quadSide, float srcSide, bool flip) {
    if (!(local >= 0.0f && local < quadSide)) {
        return -1;
    }
    int i = static_cast<int>(local / quadSide * srcSide);
    i = std::min(i, static_cast<int>(srcSide) - 1);
    return flip ? static_cast<int>(srcSide) - 1 - i : i;
}

// A channel's tinted value for each texel byte: the texel as 0..1 times the
// vertex colour's channel plus the added colour, clamped as drawQuad does.
struct TintTable {
    float v[256];
    void fill(float scale, float add, bool clamp) {
        for (unsigned i = 0; i < 256; ++i) {
            const float t = kUnit.v[i] * scale;
            v[i] = clamp ? clamp01(t + add) : t;
        }
    }
};

// The quad of drawQuad when it is upright (no rotation or skew: the inverse
// transform's b and c are zero), unmasked, without a program and with the
// default blend, which is nearly every sprite, label and panel piece. Its
// pixel centres map back the same way as in the general loop (a·x + tx with
// the zero terms dropped, which add nothing), so it finds the same texels
// and gives the same bytes; it only finds each column's and row's texel
// once instead of at every pixel, looks up the tint per texel byte, copies
// opaque untinted texels and blends a run of the same texel over the same
// pixel once.
void drawUpright(unsigned char* pixels, size_t targetW, unsigned targetH, int x0, int y0, int x1, int y1,
                 const AffineTransform& back, const Size& quadSize, const CompositeSource& source,
                 const CompositeStyle& style) {
    const float srcW = source.rect.size.width;
    const float srcH = source.rect.size.height;
    const unsigned char* texels = source.image->getData();
    const unsigned texelsW = source.image->getWidth();
    const unsigned texelsH = source.image->getHeight();
    const int originX = static_cast<int>(source.rect.origin.x);
    const int originY = static_cast<int>(source.rect.origin.y);
    // Each target column's and row's index along the source's width and
    // height (-1: outside the quad).
    std::vector<int> cols(size_t(x1 - x0 + 1));
    for (int x = x0; x <= x1; ++x) {
        cols[size_t(x - x0)] = sideIndex(back.a * (x + 0.5f) + back.tx, quadSize.width, srcW, source.flipX);
    }
    TintTable tint[4];
    tint[0].fill(style.color.r, style.add.r, true);
    tint[1].fill(style.color.g, style.add.g, true);
    tint[2].fill(style.color.b, style.add.b, true);
    tint[3].fill(style.color.a, 0.0f, false);
    const bool untinted = style.color.r == 1.0f && style.color.g == 1.0f && style.color.b == 1.0f &&
                          style.color.a == 1.0f && style.add.r == 0.0f && style.add.g == 0.0f &&
                          style.add.b == 0.0f;
    // Each column's own part of its texel's place, in bytes: -1 where the
    // column is outside the quad or its texel outside the picture (a texel
    // outside is transparent black, whose tint's alpha is zero: the pixel
    // stays as it is either way).
    std::vector<ptrdiff_t> columnParts(cols.size(), -1);
    for (size_t i = 0; i < cols.size(); ++i) {
        if (cols[i] < 0) {
            continue;
        }
        const int part = source.rotated ? originY + cols[i] : originX + cols[i];
        if (part >= 0 && unsigned(part) < (source.rotated ? texelsH : texelsW)) {
            columnParts[i] = source.rotated ? ptrdiff_t(part) * ptrdiff_t(texelsW) * 4 : ptrdiff_t(part) * 4;
        }
    }
    // The columns inside the quad are one run (the quad is upright).
    int firstX = -1;
    int lastX = -2;
    for (int x = x0; x <= x1; ++x) {
        if (cols[size_t(x - x0)] >= 0) {
            firstX = firstX < 0 ? x : firstX;
            lastX = x;
        }
    }
    bool known = false;
    uint32_t lastTexel = 0;
    uint32_t lastUnder = 0;
    uint32_t lastResult = 0;
    // The last row drawn, when each of its pixels became its texel's bytes
    // alone (opaque, untinted): a row of the same source row is a copy of it.
    const unsigned char* copiedRow = nullptr;
    int copiedFrom = -1;
    const size_t spanBytes = firstX >= 0 ? size_t(lastX - firstX + 1) * 4 : 0;
    const unsigned char* blendedRow = nullptr;  // the last row blended, and what was under it
    int blendedFrom = -1;
    std::vector<unsigned char> blendedUnder;
    std::vector<unsigned char> underNow;
    for (int y = y0; y <= y1 && firstX >= 0; ++y) {
        const int fromBottom = sideIndex(back.d * (y + 0.5f) + back.ty, quadSize.height, srcH, source.flipY);
        if (fromBottom < 0) {
            continue;
        }
        unsigned char* row = pixels + size_t(targetH - 1 - unsigned(y)) * targetW * 4;
        unsigned char* span = row + size_t(firstX) * 4;
        if (copiedRow != nullptr && fromBottom == copiedFrom) {
            std::memcpy(span, copiedRow + size_t(firstX) * 4, spanBytes);
            continue;
        }
        // A row's bytes are a function of its source row and of what was under
        // it: the same pair as the row before gives that row's bytes again.
        if (blendedRow != nullptr && fromBottom == blendedFrom &&
            std::memcmp(span, blendedUnder.data(), spanBytes) == 0) {
            std::memcpy(span, blendedRow + size_t(firstX) * 4, spanBytes);
            continue;
        }
        // The row's own part of the texel's place (the picture's row, or its
        // column for a turned frame); one outside the picture leaves the row.
        const int rowPart =
            source.rotated ? originX + fromBottom : originY + static_cast<int>(srcH) - 1 - fromBottom;
        if (rowPart < 0 || unsigned(rowPart) >= (source.rotated ? texelsW : texelsH)) {
            continue;
        }
        const unsigned char* rowTexels =
            texels + (source.rotated ? size_t(rowPart) * 4 : size_t(rowPart) * texelsW * 4);
        underNow.assign(span, span + spanBytes);
        bool ownBytes = untinted;
        for (int x = firstX; x <= lastX; ++x) {
            const ptrdiff_t at = columnParts[size_t(x - x0)];
            if (at < 0) {
                ownBytes = false;
                continue;
            }
            const unsigned char* t = rowTexels + at;
            unsigned char* p = row + size_t(x) * 4;
            if (untinted && t[3] == 255) {
                // Alpha one: the blend's sums give the texel's own bytes.
                std::memcpy(p, t, 4);
                continue;
            }
            ownBytes = false;
            if (t[3] == 0) {
                continue;  // its tint's alpha is zero too: the blend leaves the pixel
            }
            // The blend is a function of the texel and the pixel alone: a run of
            // the same pair (a stretched texel over a flat area) is blended once.
            uint32_t texel, under;
            std::memcpy(&texel, t, 4);
            std::memcpy(&under, p, 4);
            if (!(known && texel == lastTexel && under == lastUnder)) {
                // Blended in a copy and stored whole: the bytes are read back at once.
                unsigned char blended[4];
                std::memcpy(blended, &under, 4);
                blendDefault(blended,
                             Color4F(tint[0].v[t[0]], tint[1].v[t[1]], tint[2].v[t[2]], tint[3].v[t[3]]));
                std::memcpy(&lastResult, blended, 4);
                lastTexel = texel;
                lastUnder = under;
                known = true;
            }
            std::memcpy(p, &lastResult, 4);
        }
        copiedRow = ownBytes ? row : nullptr;
        copiedFrom = fromBottom;
        blendedRow = row;
        blendedFrom = fromBottom;
        blendedUnder.swap(underNow);
    }
}
}  // namespace

void Compositor::blendPixel(Image& target, int x, int y, const Color4F& s, const BlendFunc& blend) {
    if (x < 0 || y < 0 || unsigned(x) >= target.getWidth() || unsigned(y) >= target.getHeight()) {
        return;
    }
    const unsigned row = target.getHeight() - 1 - unsigned(y);
    if (isDefaultBlend(blend) && std::isfinite(s.r) && std::isfinite(s.g) && std::isfinite(s.b)) {
        blendDefault(target.getData() + (size_t(row) * target.getWidth() + unsigned(x)) * 4, s);
        return;
    }
    const Color4B old = target.getPixel(unsigned(x), row);
    const Color4F d(old);
    auto mix = [&](float sc, float dc) {
        return sc * factor(blend.src, sc, dc, s.a, d.a) + dc * factor(blend.dst, sc, dc, s.a, d.a);
    };
    const unsigned alphaSrc = blend.src == BLEND_SRC_ALPHA ? unsigned(BLEND_ONE) : blend.src;
    const float a = s.a * factor(alphaSrc, s.a, d.a, s.a, d.a) + d.a * factor(blend.dst, s.a, d.a, s.a, d.a);
    target.setPixel(unsigned(x), row,
                    Color4B(roundedByte(mix(s.r, d.r)), roundedByte(mix(s.g, d.g)),
                            roundedByte(mix(s.b, d.b)), roundedByte(a)));
}

void Compositor::drawQuad(Image& target, const AffineTransform& quadToTarget, const Size& quadSize,
                          const CompositeSource& source, const CompositeStyle& style) {
    if (source.image == nullptr || source.image->isEmpty() || !isSourceRectUsable(source.rect)) {
        return;
    }
    int x0, y0, x1, y1;
    if (!coveredBox(target, quadToTarget, quadSize, &x0, &y0, &x1, &y1)) {
        return;
    }
    const float srcW = source.rect.size.width;
    const float srcH = source.rect.size.height;
    const AffineTransform back = quadToTarget.inverse();
    const bool masked = style.mask != nullptr && *style.mask;
    const bool programmed = style.pixel != nullptr && *style.pixel;
    const bool plainBlend = isDefaultBlend(style.blend);
    const unsigned char* texels = source.image->getData();
    const unsigned texelsW = source.image->getWidth();
    const unsigned texelsH = source.image->getHeight();
    unsigned char* pixels = target.getData();
    const size_t targetW = target.getWidth();
    const unsigned targetH = target.getHeight();
    // A quad of a few pixels (a particle) costs more to prepare than to draw.
    const bool large = int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1) >= kUprightLeast;
    if (large && back.b == 0.0f && back.c == 0.0f && !masked && !programmed && plainBlend) {
        drawUpright(pixels, targetW, targetH, x0, y0, x1, y1, back, quadSize, source, style);
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 local = back.apply(Vec2(x + 0.5f, y + 0.5f));
            if (!(local.x >= 0.0f && local.y >= 0.0f && local.x < quadSize.width &&
                  local.y < quadSize.height)) {
                continue;  // also NaN from a degenerate transform
            }
            if (masked && !(*style.mask)(local.x / quadSize.width, local.y / quadSize.height)) {
                continue;
            }
            int col = static_cast<int>(local.x / quadSize.width * srcW);
            int fromBottom = static_cast<int>(local.y / quadSize.height * srcH);
            col = std::min(col, static_cast<int>(srcW) - 1);
            fromBottom = std::min(fromBottom, static_cast<int>(srcH) - 1);
            if (source.flipX) {
                col = static_cast<int>(srcW) - 1 - col;
            }
            if (source.flipY) {
                fromBottom = static_cast<int>(srcH) - 1 - fromBottom;
            }
            int tx, ty;
            if (source.rotated) {
                tx = static_cast<int>(source.rect.origin.x) + fromBottom;
                ty = static_cast<int>(source.rect.origin.y) + col;
            } else {
                tx = static_cast<int>(source.rect.origin.x) + col;
                ty = static_cast<int>(source.rect.origin.y) + static_cast<int>(srcH) - 1 - fromBottom;
            }
            if (tx < 0 || ty < 0) {
                continue;
            }
            // A texel outside the picture (a frame list's rectangle may say
            // anything) is transparent black.
            Color4F texel(0, 0, 0, 0);
            if (unsigned(tx) < texelsW && unsigned(ty) < texelsH) {
                const unsigned char* t = texels + (size_t(ty) * texelsW + unsigned(tx)) * 4;
                texel = Color4F(kUnit.v[t[0]], kUnit.v[t[1]], kUnit.v[t[2]], kUnit.v[t[3]]);
            }
            Color4F c;
            if (programmed) {
                c = (*style.pixel)(texel, style.color);
            } else {
                c = Color4F(texel.r * style.color.r, texel.g * style.color.g, texel.b * style.color.b,
                            texel.a * style.color.a);
            }
            c.r = clamp01(c.r + style.add.r);
            c.g = clamp01(c.g + style.add.g);
            c.b = clamp01(c.b + style.add.b);
            if (plainBlend) {
                // Red, green and blue are clamped above: the default blend's sums apply.
                blendDefault(pixels + (size_t(targetH - 1 - unsigned(y)) * targetW + unsigned(x)) * 4, c);
            } else {
                blendPixel(target, x, y, c, style.blend);
            }
        }
    }
}

void Compositor::fillQuad(Image& target, const AffineTransform& quadToTarget, const Size& quadSize,
                          const Color4F& color, const BlendFunc& blend) {
    int x0, y0, x1, y1;
    if (!coveredBox(target, quadToTarget, quadSize, &x0, &y0, &x1, &y1)) {
        return;
    }
    const AffineTransform back = quadToTarget.inverse();
    if (back.b == 0.0f && back.c == 0.0f) {
        // Upright: whether a pixel centre is inside depends on its column and
        // its row alone (the same sums as below, without the zero terms).
        std::vector<unsigned char> inside(size_t(x1 - x0 + 1));
        for (int x = x0; x <= x1; ++x) {
            const float local = back.a * (x + 0.5f) + back.tx;
            inside[size_t(x - x0)] = local >= 0.0f && local < quadSize.width;
        }
        for (int y = y0; y <= y1; ++y) {
            const float local = back.d * (y + 0.5f) + back.ty;
            if (!(local >= 0.0f && local < quadSize.height)) {
                continue;
            }
            for (int x = x0; x <= x1; ++x) {
                if (inside[size_t(x - x0)] != 0) {
                    blendPixel(target, x, y, color, blend);
                }
            }
        }
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 local = back.apply(Vec2(x + 0.5f, y + 0.5f));
            if (local.x >= 0.0f && local.y >= 0.0f && local.x < quadSize.width && local.y < quadSize.height) {
                blendPixel(target, x, y, color, blend);
            }
        }
    }
}

}  // namespace engine
