#pragma once
// Plain 2D value types of the scene graph: points, sizes, rectangles and the
// affine transform that takes a node's space to its parent's.
#include <algorithm>
#include <cstddef>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch along an edge do not intersect.
    bool intersectsRect(const Rect& o) const {
        return getMinX() < o.getMaxX() && o.getMinX() < getMaxX() && getMinY() < o.getMaxY() &&
               o.getMinY() < getMaxY();
    }
    // The common part; a zero rectangle when they do not intersect.
    Rect intersection(const Rect& o) const {
        if (!intersectsRect(o)) {
            return Rect();
        }
        const float x0 = getMinX() > o.getMinX() ? getMinX() : o.getMinX();
        const float y0 = getMinY() > o.getMinY() ? getMinY() : o.getMinY();
        const float x1 = getMaxX() < o.getMaxX() ? getMaxX() : o.getMaxX();
        const float y1 = getMaxY() < o.getMaxY() ? getMaxY() : o.getMaxY();
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The smallest rectangle holding both (a zero rectangle counts with its origin).
    Rect unionWithRect(const Rect& o) const {
        const float x0 = std::min(getMinX(), o.getMinX());
        const float y0 = std::min(getMinY(), o.getMinY());
        const float x1 = std::max(getMaxX(), o.getMaxX());
        const float y1 = std::max(getMaxY(), o.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The smallest rectangle holding every point (count > 0).
    static Rect enclosing(const Vec2* points, size_t count) {
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (size_t i = 1; i < count; ++i) {
            x0 = std::min(x0, points[i].x);
            x1 = std::max(x1, points[i].x);
            y0 = std::min(y0, points[i].y);
            y1 = std::max(y1, points[i].y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

// Where the line through a and b crosses the line through c and d: whole
// lines, not segments, so the point may lie beyond either pair. False, with
// `point` left as it was, when the lines are parallel (coincident ones too)
// or either pair is one point and so names no line. Worked in double
// precision; a point on an axis-parallel line keeps that line's coordinate.
inline bool lineIntersection(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, Vec2* point) {
    const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
    const double cdx = double(d.x) - c.x, cdy = double(d.y) - c.y;
    const double denominator = cdy * abx - cdx * aby;
    if (denominator == 0.0) {
        return false;
    }
    const double s = (cdx * (double(a.y) - c.y) - cdy * (double(a.x) - c.x)) / denominator;
    double x = a.x + s * abx;
    double y = a.y + s * aby;
    if (cdx == 0.0) {
        x = c.x;
    } else if (cdy == 0.0) {
        y = c.y;
    }
    if (abx == 0.0) {
        x = a.x;
    } else if (aby == 0.0) {
        y = a.y;
    }
    *point = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    AffineTransform() = default;
    AffineTransform(float aa, float ab, float ac, float ad, float atx, float aty)
        : a(aa), b(ab), c(ac), d(ad), tx(atx), ty(aty) {}
    Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // The smallest upright rectangle holding the transformed rectangle.
    Rect apply(const Rect& r) const {
        const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                                 apply(Vec2(r.getMinX(), r.getMaxY())),
                                 apply(Vec2(r.getMaxX(), r.getMaxY()))};
        return Rect::enclosing(corners, 4);
    }
    // This transform applied after `first` (first, then this).
    AffineTransform after(const AffineTransform& first) const {
        return AffineTransform(a * first.a + c * first.b, b * first.a + d * first.b,
                               a * first.c + c * first.d, b * first.c + d * first.d,
                               a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty);
    }
    // The identity when the transform cannot be inverted (a zero scale).
    AffineTransform inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return AffineTransform();
        }
        const float k = 1.0f / det;
        return AffineTransform(k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty));
    }
    static AffineTransform translation(float x, float y) { return AffineTransform(1, 0, 0, 1, x, y); }
    static AffineTransform scaling(float sx, float sy) { return AffineTransform(sx, 0, 0, sy, 0, 0); }
};

}  // namespace engine
