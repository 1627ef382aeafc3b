/*
 * Draws part of a sprite by handing it a mask, isShown, that decides point by point what is
 * visible. The percentage, midpoint and type are only stored by their setters; the shape is worked
 * out afresh at each query. The sprite is retained and supplies the content size, texture and
 * colour.
 */
#include "engine/sprites/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineLog.h"
#include "engine/render/RenderContext.h"
#include "engine/sprites/Sprite.h"

namespace engine {
namespace {
float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (sprite == nullptr) {
        EngineLog::log("progress timer refused: no sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
}

// Setting the same sprite again returns early, so the content size is not read anew if that sprite
// has since changed its size.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) {
        return;
    }
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
    m_sprite = sprite;
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(clamp(midpoint.x, 0.0f, 1.0f), clamp(midpoint.y, 0.0f, 1.0f));
}

// Along each axis the size is (1 - rate) + rate × percentage, centred on the midpoint. With
// midpoint (0, 0.5), rate (1, 0) and 25 percent, x runs from -0.125 to 0.125 and slides to 0 to
// 0.25, while y stays 0 to 1.
Rect ProgressTimer::getBarRect() const {
    const float alpha = m_percentage / 100.0f;
    const Vec2 half(((1.0f - m_barChangeRate.x) + alpha * m_barChangeRate.x) * 0.5f,
                    ((1.0f - m_barChangeRate.y) + alpha * m_barChangeRate.y) * 0.5f);
    float minX = m_midpoint.x - half.x, maxX = m_midpoint.x + half.x;
    float minY = m_midpoint.y - half.y, maxY = m_midpoint.y + half.y;
    // A part that runs over an edge slides back inside.
    if (minX < 0.0f) {
        maxX -= minX;
        minX = 0.0f;
    }
    if (maxX > 1.0f) {
        minX -= maxX - 1.0f;
        maxX = 1.0f;
    }
    if (minY < 0.0f) {
        maxY -= minY;
        minY = 0.0f;
    }
    if (maxY > 1.0f) {
        minY -= maxY - 1.0f;
        maxY = 1.0f;
    }
    // The change rate is not clamped, so a part can be larger than the content; after both slides
    // its lower edge is then below 0 and is cut here.
    minX = std::max(0.0f, minX);
    minY = std::max(0.0f, minY);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool ProgressTimer::isShown(float u, float v) const {
    if (m_type == Type::BAR) {
        const Rect r = getBarRect();
        // The upper edges are exclusive. The size test also covers negative sizes, which a rate
        // above 1 can give.
        return r.size.width > 0 && r.size.height > 0 && u >= r.getMinX() && u < r.getMaxX() &&
               v >= r.getMinY() && v < r.getMaxY();
    }
    // Answered early because an angle just left of twelve o'clock can round up to 360, which the
    // strict comparison below would reject.
    if (m_percentage >= 100.0f) {
        return true;
    }
    const Size size = getContentSize();
    // Scaled by the content size so that angles are true on pictures that are not square.
    const float dx = (u - m_midpoint.x) * size.width;
    const float dy = (v - m_midpoint.y) * size.height;
    // Clockwise from twelve o'clock, 0 to 360.
    float degrees = std::atan2(dx, dy) * 57.29577951308232f;
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    if (m_reverse) {
        // 90 becomes 270, but 0 stays 0: as 360 the twelve o'clock ray would be the last part to
        // appear instead of the first.
        degrees = degrees == 0.0f ? 0.0f : 360.0f - degrees;
    }
    return degrees < m_percentage * 3.6f;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // Passed on because the sprite draws with its own colour, not the timer's.
    if (m_sprite != nullptr) {
        m_sprite->setColor(color);
    }
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite != nullptr) {
        m_sprite->setOpacity(opacity);
    }
}

void ProgressTimer::draw() {
    // A bar with change rate (0, 0) has a full rectangle at every percentage, so zero has to be
    // caught here.
    if (m_sprite == nullptr || m_sprite->getTexture() == nullptr || m_percentage <= 0.0f) {
        return;
    }
    RenderContext::addDrawCalls(1);
    // The sprite places its picture by the current render transform; its own position plays no
    // part.
    m_sprite->drawPixelsMasked([this](float u, float v) { return isShown(u, v); });
}

}  // namespace engine
