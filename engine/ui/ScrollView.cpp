/*
 * Moves a container node under a fixed view rectangle by finger, by a decelerating slide after the
 * finger lifts, or by a timed animation. The touch handlers follow one touch and turn its moves
 * into offsets; lifting the finger hands the last move to a scheduled step, which ends by pulling
 * the content back within its limits. Drag, slide and animation all report through didScroll,
 * which refreshes the edge flag and calls the delegate. A new touch stops both scheduled motions.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimateKey = "ScrollView.animate";
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() {
    return create(Size(200.0f, 200.0f));
}

bool ScrollView::init() {
    return initWithViewSize(Size(200.0f, 200.0f), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setViewSize(viewSize);
    setContainer(container != nullptr ? container : Node::create());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    // Calls Node directly, because this class's own setContentSize sizes the container instead of
    // the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Null is ignored, so a container once set can be replaced but not taken away.
    if (container == nullptr || container == m_container) {
        return;
    }
    if (m_container != nullptr) {
        removeChild(m_container, true);
    }
    m_container = container;
    if (container->getParent() != nullptr) {
        container->removeFromParentAndCleanup(false);
    }
    container->setAnchorPoint(Vec2(0.0f, 0.0f));
    container->setPosition(0.0f, 0.0f);
    addChild(container);
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container != nullptr) {
        m_container->setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const {
    static const Size kNone;
    return m_container != nullptr ? m_container->getContentSize() : kNone;
}

Vec2 ScrollView::getContentOffset() const {
    return m_container != nullptr ? m_container->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0.0f, 0.0f);
}

// For a view 200 high, content of 500 at scale 1 gives -300, while content of 120 gives 80, which
// is above the max of 0. Callers must allow for min being greater than max.
Vec2 ScrollView::minContainerOffset() const {
    if (m_container == nullptr) {
        return Vec2();
    }
    const Size& view = getViewSize();
    const Size& content = m_container->getContentSize();
    return Vec2(view.width - content.width * m_container->getScaleX(),
                view.height - content.height * m_container->getScaleY());
}

// With limits -300 and 0, an offset of 40 becomes 0 and one of -350 becomes -300. With a min of 80
// the lower bound is first cut to 0, so the result is 0.
Vec2 ScrollView::clamped(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // A container smaller than the view rests at the max offset.
    return Vec2(std::max(std::min(lo.x, hi.x), std::min(hi.x, offset.x)),
                std::max(std::min(lo.y, hi.y), std::min(hi.y, offset.y)));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    if (m_container == nullptr) {
        return;
    }
    // With bounce on, the offset is taken as given, even far outside the limits.
    m_container->setPosition(m_bounceable ? offset : clamped(offset));
    didScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (m_container == nullptr) {
        return;
    }
    // Zero, negative and NaN durations jump straight to the offset, which also keeps animationStep
    // from dividing by zero.
    if (!(duration > 0.0f)) {
        setContentOffset(offset, false);
        return;
    }
    m_animating = true;
    m_animFrom = getContentOffset();
    m_animTo = offset;
    m_animDuration = duration;
    m_animElapsed = 0.0f;
    schedule(kAnimateKey, [this](float dt) { animationStep(dt); });
}

void ScrollView::animationStep(float dt) {
    m_animElapsed += dt;
    // Linear from start to target: going from 40 to 0 over 0.15 s, an elapsed 0.05 s gives an
    // offset of about 26.7. The cap makes a late frame land on the target instead of past it.
    const float t = std::min(1.0f, m_animElapsed / m_animDuration);
    m_container->setPosition(m_animFrom.x + (m_animTo.x - m_animFrom.x) * t,
                             m_animFrom.y + (m_animTo.y - m_animFrom.y) * t);
    if (t >= 1.0f) {
        // Ended before didScroll, so a delegate that starts another animation from its callback
        // does not have it unscheduled here.
        m_animating = false;
        unschedule(kAnimateKey);
    }
    didScroll();
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 now = getContentOffset();
    const Vec2 target = clamped(now);
    if (target != now) {
        setContentOffset(target, animated);
    }
}

void ScrollView::stopMotion() {
    if (m_decelerating) {
        m_decelerating = false;
        unschedule(kDecelerateKey);
    }
    if (m_animating) {
        m_animating = false;
        unschedule(kAnimateKey);
    }
}

void ScrollView::deceleratingStep(float dt) {
    if (m_dragging) {
        return;
    }
    const float frames = dt * 60.0f;
    Vec2 offset = getContentOffset();
    // With d = 10, a step of 1/30 s counts as 2 frames: the content moves 20 and d drops to 9.025.
    offset = Vec2(offset.x + m_scrollDistance.x * frames, offset.y + m_scrollDistance.y * frames);
    const float keep = std::pow(DECELERATION_RATE, frames);
    m_scrollDistance = Vec2(m_scrollDistance.x * keep, m_scrollDistance.y * keep);
    bool stop = std::fabs(m_scrollDistance.x) <= DECELERATION_STOP &&
                std::fabs(m_scrollDistance.y) <= DECELERATION_STOP;
    if (!m_bounceable) {
        const Vec2 limited = clamped(offset);
        // Passing a limit on either axis ends the slide on both.
        stop = stop || limited != offset;
        offset = limited;
    }
    m_container->setPosition(offset);
    didScroll();
    if (stop) {
        m_decelerating = false;
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::didScroll() {
    const Vec2 offset = getContentOffset();
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // With limits -300 and 0, offsets of -299.6 and -0.4 count as at a limit and -150 does not.
    // When the content is smaller than the view, min lies above max and every offset passes.
    auto atLimit = [](float v, float a, float b) { return v <= a + 0.5f || v >= b - 0.5f; };
    const bool x = atLimit(offset.x, lo.x, hi.x);
    const bool y = atLimit(offset.y, lo.y, hi.y);
    m_firstOrEndPage = m_direction == HORIZONTAL ? x : m_direction == VERTICAL ? y : (x && y);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

Rect ScrollView::getViewRect() const {
    const AffineTransform t = nodeToWorldTransform();
    const Size& view = getViewSize();
    const Vec2 a = t.apply(Vec2(0.0f, 0.0f));
    const Vec2 b = t.apply(Vec2(view.width, view.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool ScrollView::ccTouchBegan(Touch* touch) {
    if (touch == nullptr || m_touch != nullptr || !hasVisibleParents()) {
        return false;
    }
    if (!getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    stopMotion();
    m_touch = touch;
    m_touchPoint = convertToNodeSpace(touch->getLocation());
    m_touchStart = m_touchPoint;
    m_scrollDistance = Vec2();
    m_dragging = true;
    m_touchMoved = false;
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch != m_touch || !m_dragging) {
        return;
    }
    // Measured in the view's own space, which stays put while the container moves under the
    // finger.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!m_touchMoved) {
        const float dx = point.x - m_touchStart.x;
        const float dy = point.y - m_touchStart.y;
        if (std::sqrt(dx * dx + dy * dy) < DRAG_THRESHOLD) {
            return;
        }
        // The drag starts here; the travel below the threshold is not applied,
        // so the content does not jump.
        m_touchMoved = true;
        m_touchPoint = point;
        return;
    }
    Vec2 move(point.x - m_touchPoint.x, point.y - m_touchPoint.y);
    if (m_direction == HORIZONTAL) {
        move.y = 0.0f;
    } else if (m_direction == VERTICAL) {
        move.x = 0.0f;
    }
    m_touchPoint = point;
    m_scrollDistance = move;
    const Vec2 offset = getContentOffset();
    setContentOffset(Vec2(offset.x + move.x, offset.y + move.y));
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch != m_touch) {
        return;
    }
    // Read before the flags are reset. A drag lifted right after crossing the threshold has a
    // scroll distance of zero; its first deceleration step stops at once and springs the content
    // back if needed.
    const bool moved = m_touchMoved;
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
    if (moved) {
        m_decelerating = true;
        schedule(kDecelerateKey, [this](float dt) { deceleratingStep(dt); });
    } else {
        // The touch may have stopped a bounce halfway, leaving the content outside its limits.
        relocateContainer(true);
    }
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (touch != m_touch) {
        return;
    }
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
    relocateContainer(false);
}

void ScrollView::onExit() {
    stopMotion();
    // Left set, the old touch would make ccTouchBegan refuse every touch after the view comes
    // back.
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
    Layer::onExit();
}

void ScrollView::visit() {
    if (!m_clipping || !isVisible()) {
        Layer::visit();
        return;
    }
    GLView* view = Director::getInstance()->getOpenGLView();
    const bool wasOn = view->isScissorEnabled();
    const Rect before = view->getScissorRect();
    Rect clip = getViewRect();
    // If an outer view clips to x 0 to 100 and this one covers x 50 to 150, just 50 to 100 may be
    // drawn.
    if (wasOn) {
        clip = clip.intersection(before);
    }
    view->enableScissorTest();
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    Layer::visit();
    if (wasOn) {
        view->setScissorInPoints(before.origin.x, before.origin.y, before.size.width, before.size.height);
    } else {
        view->disableScissorTest();
    }
}

}  // namespace engine
