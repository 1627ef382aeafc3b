#pragma once
// What a GL context would hold while the tree is drawn, kept as data: the
// current model-view transform (each node's `visit` multiplies its own onto
// it), the render texture being drawn into (none outside begin/end, and then
// nothing receives pixels) and the draw-call counter. Main thread only.
#include <cstddef>

#include "engine/core/Geometry.h"

namespace engine {

class RenderTexture;

class RenderContext {
  public:
    // Multiplies the transform onto the current one; pair with popTransform.
    static void pushTransform(const AffineTransform& nodeToParent);
    // Starts from the given transform instead (a render texture's own origin).
    static void pushAbsoluteTransform(const AffineTransform& transform);
    static void popTransform();
    static const AffineTransform& currentTransform();

    static void pushTarget(RenderTexture* target);
    static void popTarget();
    static RenderTexture* currentTarget();

    static void addDrawCalls(size_t count);
    // Draw calls since the last reset (sprites, labels, particles, draw nodes,
    // batch nodes and programs that draw themselves count one each).
    static size_t getDrawCalls();
    static void resetDrawCalls();

    // Back to the empty state (teardown of tests).
    static void reset();
};

}  // namespace engine
