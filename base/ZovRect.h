#pragma once

// A rectangle of four floats, as layouts and configuration texts give them
// (`StringUtil::parseRect`); it carries no invariant between the fields.
struct ZovRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    ZovRect() = default;
    ZovRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    bool operator==(const ZovRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const ZovRect& o) const { return !(*this == o); }

    // All four zero.
    static const ZovRect NULLRECT;
};
