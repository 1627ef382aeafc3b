#pragma once
// What a GL context would hold while the tree is drawn, kept as data: the
// current model-view transform (each node's `visit` multiplies its own onto
// it), the picture being drawn into (a render texture's between its begin and
// end, or the frame's while the director draws one; with none, nothing
// receives pixels), the scissor rectangle that clips a frame picture, and the
// draw-call counter. Main thread only.
#include <cstddef>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

class GLView;
class Image;

class RenderContext {
  public:
    // One level of the transform stack: a node's own transform to its parent
    // until it is first asked for, then (resolved) its world transform, the
    // level before it times its own. Most levels are never asked for (a walk
    // with no picture to draw into, a node that draws nothing), so the
    // product waits until a draw reads it; it is the same product either way.
    struct Level {
        mutable AffineTransform transform;
        const Level* previous;  // the level it multiplies onto, and is restored at its end
        mutable bool resolved;
    };

    // A node's world transform while its subtree is walked: the node's own to
    // its parent multiplied onto the current one (itself while nothing is
    // current). Kept on the walk's stack frame, inline: it is the hot path.
    // Pushes and pops inside the walk must pair up; when they do not (a
    // render texture begun in one draw and ended in another), the end of the
    // walk drops what was left pushed and logs it, so no level outlives the
    // frame it points into.
    class Scope {
      public:
        explicit Scope(const AffineTransform& nodeToParent)
            : m_level{nodeToParent, s_current, s_current == nullptr}, m_keptTop(s_keptTop) {
            s_current = &m_level;
        }
        ~Scope() {
            if (s_keptTop == m_keptTop) {
                s_current = m_level.previous;
            } else {
                unbalanced(m_keptTop, m_level.previous);
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Level m_level;
        uint64_t m_keptTop;
    };

    // Multiplies the transform onto the current one; pair with popTransform.
    static void pushTransform(const AffineTransform& nodeToParent);
    // Starts from the given transform instead (a render texture's own origin).
    static void pushAbsoluteTransform(const AffineTransform& transform);
    static void popTransform();
    static const AffineTransform& currentTransform() {
        return s_current != nullptr ? resolve(*s_current) : s_identity;
    }

    // The picture what is drawn goes into. A frame picture names the view
    // whose scissor test clips it and the transform from design points to its
    // pixels (render textures are not clipped: their pixels are their own).
    static void pushTarget(Image* target);
    static void pushFrameTarget(Image* target, const GLView* view, const AffineTransform& pointsToPixels);
    static void popTarget();
    static Image* currentTarget();
    // Narrows an inclusive box of `target`'s pixels (GL-like: row 0 at the
    // bottom) to the scissor rectangle while `target` is the frame picture
    // being drawn and its view's scissor test is on, as GL clips the screen;
    // false when nothing of the box is left.
    static bool clipToScissor(const Image& target, int* x0, int* y0, int* x1, int* y1);

    static void addDrawCalls(size_t count);
    // Draw calls since the last reset (sprites, labels, particles, draw nodes,
    // batch nodes and programs that draw themselves count one each).
    static size_t getDrawCalls();
    static void resetDrawCalls();

    // Back to the empty state (teardown of tests).
    static void reset();

  private:
    // The end of a walk that left levels pushed or popped one of its callers'.
    static void unbalanced(uint64_t keptTop, const Level* previous);
    // The level's world transform, its unresolved levels below resolved first.
    static const AffineTransform& resolve(const Level& level) {
        return level.resolved ? level.transform : resolveBelow(level);
    }
    static const AffineTransform& resolveBelow(const Level& level);
    // Before a kept level is popped: every level still current resolves, so
    // none is left to multiply onto one that is gone (a walk's levels still
    // open when a draw pops the level it began over).
    static void resolveCurrent();

    static const Level* s_current;  // null while nothing is current
    static const AffineTransform s_identity;
    // The serial of the innermost level kept by pushTransform or
    // pushAbsoluteTransform (0: none); serials only grow.
    static uint64_t s_keptTop;
};

}  // namespace engine
