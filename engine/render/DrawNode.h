#pragma once
// A node that records what is drawn on it: segments, dots and polygons, in
// order, until cleared. Drawing counts one draw call when anything is
// recorded; inside a render texture dots and segments are filled (a segment
// as the rectangle of its width along it, ends not rounded) and polygons by
// their bounding box, which is enough for read-back checks.
#include <vector>

#include "engine/core/Color.h"
#include "engine/nodes/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius = 0.0f;
        Color4F color;
    };
    struct Dot {
        Vec2 position;
        float radius = 0.0f;
        Color4F color;
    };
    struct Polygon {
        std::vector<Vec2> vertices;
        Color4F fill;
        float borderWidth = 0.0f;
        Color4F border;
    };

    static DrawNode* create();

    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void clear();

    const std::vector<Segment>& getSegments() const { return m_segments; }
    const std::vector<Dot>& getDots() const { return m_dots; }
    const std::vector<Polygon>& getPolygons() const { return m_polygons; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void draw() override;

  private:
    DrawNode() = default;

    std::vector<Segment> m_segments;
    std::vector<Dot> m_dots;
    std::vector<Polygon> m_polygons;
    BlendFunc m_blend;
};

}  // namespace engine
