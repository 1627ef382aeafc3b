#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>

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
}  // namespace

void Compositor::blendPixel(Image& target, int x, int y, const Color4F& s, const BlendFunc& blend) {
    if (x < 0 || y < 0 || unsigned(x) >= target.getWidth() || unsigned(y) >= target.getHeight()) {
        return;
    }
    const unsigned row = target.getHeight() - 1 - unsigned(y);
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
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 local = back.apply(Vec2(x + 0.5f, y + 0.5f));
            if (!(local.x >= 0.0f && local.y >= 0.0f && local.x < quadSize.width &&
                  local.y < quadSize.height)) {
                continue;  // also NaN from a degenerate transform
            }
            if (style.mask != nullptr && *style.mask &&
                !(*style.mask)(local.x / quadSize.width, local.y / quadSize.height)) {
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
            const Color4B t = source.image->getPixel(unsigned(tx), unsigned(ty));
            const Color4F texel(t);
            Color4F c;
            if (style.pixel != nullptr && *style.pixel) {
                c = (*style.pixel)(texel, style.color);
            } else {
                c = Color4F(texel.r * style.color.r, texel.g * style.color.g, texel.b * style.color.b,
                            texel.a * style.color.a);
            }
            c.r = clamp01(c.r + style.add.r);
            c.g = clamp01(c.g + style.add.g);
            c.b = clamp01(c.b + style.add.b);
            blendPixel(target, x, y, c, style.blend);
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
