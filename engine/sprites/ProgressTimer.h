#pragma once
// A progress timer shows part of a sprite's picture by a percentage (0 to
// 100, clamped). Bar type: the shown part is a rectangle that grows from the
// midpoint along the bar change rate (midpoint (0, y) with rate (1, 0) fills
// from the left). Radial type: the shown part is the sector swept clockwise
// from twelve o'clock around the midpoint, percentage × 3.6 degrees
// (counter-clockwise when the direction is reversed). The timer's content
// size is the sprite's; it draws the sprite's picture at its own origin with
// the sprite's colour and opacity.
#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
  public:
    bool hasOpacity() const override { return true; }
    enum class Type { RADIAL = 0, BAR = 1 };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    Sprite* getSprite() const { return m_sprite; }
    // Retains the new sprite; the content size follows it.
    void setSprite(Sprite* sprite);
    Type getType() const { return m_type; }
    void setType(Type type) { m_type = type; }
    float getPercentage() const { return m_percentage; }
    void setPercentage(float percentage);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Each coordinate held within 0 to 1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    bool isReverseDirection() const { return m_reverse; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }

    // Bar type: the shown part, in fractions of the content (0 to 1).
    Rect getBarRect() const;
    // Whether the point of the content (fractions, v up) is shown.
    bool isShown(float u, float v) const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw() override;

  private:
    ProgressTimer() = default;

    Sprite* m_sprite = nullptr;  // retained
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
};

}  // namespace engine
