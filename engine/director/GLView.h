#pragma once
// The window stand-in: the frame size the host reports and the design
// resolution the game lays out in. Only the show-all policy exists: the whole
// design area is visible, scaled by the smaller of the two axis ratios and
// letter-boxed on the other axis. Nothing is drawn.
#include "engine/core/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    SHOW_ALL,
};

class GLView {
  public:
    GLView() = default;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }

    // Non-positive sizes are logged and ignored.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // With show-all the visible area is the whole design area.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scale; }
    float getScaleY() const { return m_scale; }
    // The part of the frame the design area covers, in frame pixels.
    const Rect& getViewPortRect() const { return m_viewPort; }

    // The scissor test, kept as data: clipping nodes save the rectangle,
    // intersect it with their own and restore it. The rectangle is in design
    // points, as given.
    bool isScissorEnabled() const { return m_scissorEnabled; }
    // Stand-ins of glEnable / glDisable(GL_SCISSOR_TEST).
    void enableScissorTest() { m_scissorEnabled = true; }
    void disableScissorTest() { m_scissorEnabled = false; }
    void setScissorInPoints(float x, float y, float w, float h) {
        m_scissorRect = Rect(x, y, w, h);
        ++m_scissorSets;
    }
    const Rect& getScissorRect() const { return m_scissorRect; }
    // How many times the rectangle was set.
    unsigned getScissorSetCount() const { return m_scissorSets; }

  private:
    void updateScale();

    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
    float m_scale = 1.0f;
    Rect m_viewPort;
    bool m_scissorEnabled = false;
    Rect m_scissorRect;
    unsigned m_scissorSets = 0;
};

}  // namespace engine
