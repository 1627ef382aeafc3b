#pragma once
// The small software compositor of render textures. A quad of a given size
// in its own space (origin bottom-left, y up) is mapped into the target by an
// affine transform; every target pixel whose centre falls inside it samples
// the source picture at the nearest texel (no filtering) and is blended with
// what is there. Target coordinates are GL-like: pixel (0, 0) is the
// bottom-left one, so row y is image row (height - 1 - y).
//
// Colour: texel × vertex colour (tint and opacity), then the additive colour
// (the custom colour mode), clamped; a program's pixel function replaces the
// multiply when given. Blending uses the GL factors of the blend function for
// red, green and blue; for alpha a source factor of SRC_ALPHA counts as ONE,
// so the default blend gives a_out = a_src + a_dst × (1 − a_src).
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/GLProgram.h"

namespace engine {

class Image;

struct CompositeSource {
    const Image* image = nullptr;
    Rect rect;             // texels of the picture, origin top-left, unrotated size
    bool rotated = false;  // stored turned 90° clockwise (a packed sprite frame)
    bool flipX = false;
    bool flipY = false;
};

struct CompositeStyle {
    Color4F color;            // vertex colour: tint and opacity
    Color4F add{0, 0, 0, 0};  // added to red, green and blue
    BlendFunc blend;
    const GLProgram::PixelFunction* pixel = nullptr;
    // When given, only points of the quad (u, v from 0 to 1, v up) it accepts are drawn.
    const std::function<bool(float u, float v)>* mask = nullptr;
};

class Compositor {
  public:
    static void drawQuad(Image& target, const AffineTransform& quadToTarget, const Size& quadSize,
                         const CompositeSource& source, const CompositeStyle& style);
    // A quad of one colour (colour layers, draw nodes).
    static void fillQuad(Image& target, const AffineTransform& quadToTarget, const Size& quadSize,
                         const Color4F& color, const BlendFunc& blend);
    static void blendPixel(Image& target, int x, int y, const Color4F& source, const BlendFunc& blend);
};

}  // namespace engine
