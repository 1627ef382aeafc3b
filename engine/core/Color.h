#pragma once
// Colour values of nodes: three bytes for tint, four with alpha for colour layers.
#include <cstdint>

namespace engine {

// A colour channel kept within 0..1; NaN (from a bad data file) counts as 0,
// so converting it to a byte stays defined.
inline float clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
// A channel 0..1 as the nearest byte.
inline uint8_t roundedByte(float v) {
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    Color3B() = default;
    Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    Color4B() = default;
    Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Channels from 0 to 1 (particles, draw nodes, underlines).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    Color4F() = default;
    Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Bytes 0..255 as 0..1.
    explicit Color4F(const Color4B& c) : Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f) {}
    // A node's tint with its opacity.
    Color4F(const Color3B& tint, uint8_t opacity) : Color4F(Color4B(tint.r, tint.g, tint.b, opacity)) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }
};

// The GL blend factors the compositor knows, with GL's numbers.
enum BlendFactor : unsigned {
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_SRC_COLOR = 0x0300,
    BLEND_ONE_MINUS_SRC_COLOR = 0x0301,
    BLEND_SRC_ALPHA = 0x0302,
    BLEND_ONE_MINUS_SRC_ALPHA = 0x0303,
    BLEND_DST_ALPHA = 0x0304,
    BLEND_ONE_MINUS_DST_ALPHA = 0x0305,
    BLEND_DST_COLOR = 0x0306,
    BLEND_ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    unsigned src = BLEND_SRC_ALPHA;
    unsigned dst = BLEND_ONE_MINUS_SRC_ALPHA;
    BlendFunc() = default;
    BlendFunc(unsigned s, unsigned d) : src(s), dst(d) {}
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Straight alpha over what is there: the default of sprites.
    static BlendFunc alphaNonPremultiplied() { return BlendFunc(); }
    static BlendFunc additive() { return BlendFunc(BLEND_SRC_ALPHA, BLEND_ONE); }
};

}  // namespace engine
