/*
 * Records shapes in three lists and, on each draw, turns every recorded shape into a one-colour
 * quad for Compositor::fillQuad. The lists outlive a draw, so the same shapes are painted each
 * frame until clear. Polygons are painted first, then segments, then dots, whichever was recorded
 * first.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    m_segments.push_back(Segment{from, to, radius, color});
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    m_dots.push_back(Dot{position, radius, color});
}

void DrawNode::drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Keeps empty polygons out of the list, so draw can rely on at least one vertex when it takes
    // the bounding box. The vertices are copied, so the caller's array may go afterwards.
    if (vertices == nullptr || count == 0) {
        return;
    }
    m_polygons.push_back(Polygon{std::vector<Vec2>(vertices, vertices + count), fill, borderWidth, border});
}

void DrawNode::clear() {
    m_segments.clear();
    m_dots.clear();
    m_polygons.clear();
}

void DrawNode::draw() {
    if (m_segments.empty() && m_dots.empty() && m_polygons.empty()) {
        return;
    }
    // Counted before the target is looked up, so the counter also moves when there is no picture
    // to fill.
    RenderContext::addDrawCalls(1);
    Image* target = RenderContext::currentTarget();
    if (target == nullptr) {
        return;
    }
    const AffineTransform& world = RenderContext::currentTransform();
    for (const Polygon& p : m_polygons) {
        const Rect box = Rect::enclosing(p.vertices.data(), p.vertices.size());
        Compositor::fillQuad(*target, world.after(AffineTransform::translation(box.origin.x, box.origin.y)),
                             box.size, p.fill, m_blend);
    }
    for (const Segment& s : m_segments) {
        const float dx = s.to.x - s.from.x;
        const float dy = s.to.y - s.from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A segment without length has no direction, and the divisions below would be by zero.
        if (length == 0.0f) {
            continue;
        }
        // A quad of length × 2 radius along the segment.
        const float c = dx / length;
        const float sn = dy / length;
        // The origin is moved one radius to the right of the direction, which centres the quad on
        // the line. From (0, 0) to (3, 4) with radius 1, c is 0.6 and sn 0.8: the quad starts at
        // (0.8, -0.6) and its opposite side at (-0.8, 0.6).
        const AffineTransform along(c, sn, -sn, c, s.from.x + sn * s.radius, s.from.y - c * s.radius);
        Compositor::fillQuad(*target, world.after(along), Size(length, 2.0f * s.radius), s.color, m_blend);
    }
    for (const Dot& d : m_dots) {
        Compositor::fillQuad(
            *target,
            world.after(AffineTransform::translation(d.position.x - d.radius, d.position.y - d.radius)),
            Size(2.0f * d.radius, 2.0f * d.radius), d.color, m_blend);
    }
}

}  // namespace engine
