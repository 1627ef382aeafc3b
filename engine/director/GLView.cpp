/*
 * Fits the design area into the frame and keeps the resulting scale and view port. The two sizes
 * may arrive in either order: each setter stores its own, and updateScale does the fitting once
 * both are known.
 */
#include "engine/director/GLView.h"

#include <algorithm>

#include "engine/core/EngineLog.h"

namespace engine {

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f) {
        m_viewPort = Rect(0, 0, width, height);
        return;
    }
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        EngineLog::log("design resolution %f x %f ignored", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void GLView::updateScale() {
    if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f) {
        m_scale = 1.0f;
        m_viewPort = Rect(0, 0, m_designSize.width, m_designSize.height);
        return;
    }
    // A 480x320 design in a 960x720 frame gives ratios 2 and 2.25. The smaller one fits both axes,
    // so the port is 960x640 with 40 pixels free above and below.
    const float scaleX = m_frameSize.width / m_designSize.width;
    const float scaleY = m_frameSize.height / m_designSize.height;
    m_scale = std::min(scaleX, scaleY);
    const float w = m_designSize.width * m_scale;
    const float h = m_designSize.height * m_scale;
    m_viewPort = Rect((m_frameSize.width - w) / 2.0f, (m_frameSize.height - h) / 2.0f, w, h);
}

Size GLView::getVisibleSize() const {
    return m_designSize.width > 0.0f ? m_designSize : m_frameSize;
}

Vec2 GLView::getVisibleOrigin() const {
    return Vec2(0.0f, 0.0f);
}

}  // namespace engine
