/*
 * Clips a node's drawing to its rectangle on the screen and formats countdowns. visitClipped gets
 * the rectangle from screenRect, takes account of a scissor already in force, runs the draw and
 * then puts the earlier state back, so one clipped draw may hold another.
 */
#include "UnitFightPanels.h"

#include <cmath>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Node.h"

namespace pvp {

namespace {

// The node's rectangle on the screen: its world origin and its size times
// the product of its own and its ancestors' scales, a negative scale moving
// the origin by the scaled size.
engine::Rect screenRect(engine::Node* node) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    for (engine::Node* at = node; at != nullptr; at = at->getParent()) {
        scaleX *= at->getScaleX();
        scaleY *= at->getScaleY();
    }
    engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    float width = node->getContentSize().width * scaleX;
    float height = node->getContentSize().height * scaleY;
    // A flip leaves the origin on the far edge: x 200, width 100 and scale -1 give a width of
    // -100, turned into x 100 and width 100.
    if (width < 0.0f) {
        origin.x += width;
        width = -width;
    }
    if (height < 0.0f) {
        origin.y += height;
        height = -height;
    }
    return engine::Rect(origin.x, origin.y, width, height);
}

}  // namespace

void visitClipped(engine::Node* node, const std::function<void()>& draw) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        draw();
        return;
    }
    const engine::Rect own = screenRect(node);
    if (view->isScissorEnabled()) {
        // Read before it is changed, because it is needed to restore the scissor after the draw.
        // An own rectangle of (0, 0, 100, 100) in an outer one of (50, 50, 100, 100) clips to (50,
        // 50, 50, 50).
        const engine::Rect outer = view->getScissorRect();
        if (own.intersectsRect(outer)) {
            const engine::Rect clip = own.intersection(outer);
            view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        }
        draw();
        view->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width, outer.size.height);
        return;
    }
    view->enableScissorTest();
    view->setScissorInPoints(own.origin.x, own.origin.y, own.size.width, own.size.height);
    draw();
    view->disableScissorTest();
}

std::string countdownText(int seconds) {
    char text[1024];
    // 3661 gives 01:01:01 and 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}

}  // namespace pvp
