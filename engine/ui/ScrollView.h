#pragma once
// A view onto a larger content node (the container) that a finger drags.
//
// The content offset is the container's position; its limits are
// max = (0, 0) and min = (view - content x container scale) per axis. A
// touch that begins inside the view rectangle (edges inside) is claimed; it
// moves the content only once it has travelled DRAG_THRESHOLD points from
// where it began (shorter moves stay taps), and then only along the view's
// direction. Without bounce the offset is clamped to the limits at once;
// with bounce a drag may pass them and the content springs back (over
// BOUNCE_DURATION) when the finger lifts or the deceleration ends.
//
// Deceleration: the last move's distance d keeps scrolling after the finger
// lifts. Each frame of dt seconds moves the content by d x (dt x 60) and
// multiplies d by 0.95^(dt x 60), so one 60 Hz frame moves d and keeps 95 %.
// It stops when both parts of d are at most 1 point, or, without bounce, when
// the offset reaches a limit; then the content is put back within the limits.
//
// With clipping on (the default) the view's rectangle in world space is put
// on the GL view's scissor state while the children are visited, intersected
// with a scissor already on, and the earlier state is restored afterwards.
#include "engine/nodes/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
  public:
    enum Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    static constexpr float DRAG_THRESHOLD = 7.0f;
    static constexpr float BOUNCE_DURATION = 0.15f;
    static constexpr float DECELERATION_RATE = 0.95f;
    static constexpr float DECELERATION_STOP = 1.0f;

    // Without a container an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool initWithViewSize(const Size& viewSize, Node* container);
    bool init() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    Node* getContainer() const { return m_container; }
    // Replaces the container (the old one is removed); offset back to (0, 0).
    void setContainer(Node* container);
    // The content (container) size; the scroll view's own node size is the view.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void setContentOffset(const Vec2& offset, bool animated = false);
    // Animated over the duration; each frame tells the delegate.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Puts the offset back within the limits.
    void relocateContainer(bool animated);

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Whether the content shows its first or its end page: set whenever the
    // offset changes (true at a limit along the view's direction, edges
    // within half a point), and settable by scripts until the next move.
    bool isFirstOrEndPage() const { return m_firstOrEndPage; }
    void setFirstOrEndPage(bool atEdge) { m_firstOrEndPage = atEdge; }

    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isDecelerating() const { return m_decelerating; }
    bool isAnimating() const { return m_animating; }
    // The view rectangle in world space.
    Rect getViewRect() const;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void visit() override;
    void onExit() override;

  protected:
    ScrollView() = default;
    // Tells the delegate (a table view is its own and lays its cells out).
    virtual void didScroll();
    // Ends a deceleration or an animated scroll where it is (a pager starts its own).
    void stopMotion();

  private:
    void deceleratingStep(float dt);
    void animationStep(float dt);
    Vec2 clamped(const Vec2& offset) const;

    Node* m_container = nullptr;  // a child
    Direction m_direction = BOTH;
    bool m_bounceable = true;
    bool m_clipping = true;
    ScrollViewDelegate* m_delegate = nullptr;

    Touch* m_touch = nullptr;  // the touch being tracked, not retained
    Vec2 m_touchPoint;         // last location, in this node's space
    Vec2 m_touchStart;
    Vec2 m_scrollDistance;
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_decelerating = false;
    bool m_animating = false;
    Vec2 m_animFrom;
    Vec2 m_animTo;
    float m_animDuration = 0.0f;
    float m_animElapsed = 0.0f;
    bool m_firstOrEndPage = true;
};

}  // namespace engine
