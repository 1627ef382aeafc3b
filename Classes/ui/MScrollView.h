#pragma once
// The carousel of layout files (class name "MScrollView") and of code: a
// horizontal row of pages that the player drags sideways. Pages leaving one
// end come back at the other; the page nearest the centre slot grows (up to
// three times its base scale) and, once a move ends there, sits 100 points
// lower; a drag that ends snaps the row to whole page steps at 1,000 points
// a second. The strip mode instead moves the whole container to bring one
// page to the middle. Drawing is clipped to the clip size from the view's
// origin (within any clip already in force); touches count only inside the
// touch rectangle (screen space, its origin following the view's position).
// Without pages every move, snap and strip operation does nothing. Main
// thread only.
#include <string>
#include <vector>

#include "TypeLoader.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Layer;
}

class MScrollViewDelegate {
  public:
    virtual ~MScrollViewDelegate() = default;
    virtual void onCurrentPageChanged(int page) = 0;
};

class MScrollView : public engine::LayerColor {
  public:
    static constexpr float kDefaultGap = 10.0f;
    // A move of the centre page ends this much below the centre line.
    static constexpr float kCentreDrop = 100.0f;
    static constexpr float kPointsPerSecond = 1000.0f;
    // A touch that ends closer than this to where it began does not snap.
    static constexpr float kSnapDistance = 5.0f;
    // A page of this tag only moves when it is snapped, and stops the container's timers.
    static constexpr int kPlainMoveTag = 1110;

    ZOV_CREATE(MScrollView)
    // Builds the view for the layout reader under its type name.
    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return "MScrollView"; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return MScrollView::create();
        }
    };

    // A half-transparent red view of that size holding the pages.
    static MScrollView* Create(const engine::Size& size, float gap, const std::vector<engine::Node*>& pages);
    // Transparent, of the screen's visible size; the list of pages ends with a null.
    static MScrollView* CreateWithSprite(float gap, engine::Node* first, ...);
    static MScrollView* CreateWithSprite(float gap, const std::vector<engine::Node*>& pages);
    ~MScrollView() override;

    // Transparent, 100 x 100, then the screen's visible size for the view,
    // the touch rectangle and the clip.
    bool init() override;
    // Half-transparent red, the size for the view, the touch rectangle and the clip.
    bool initWithSize(const engine::Size& size);

    // Replaces the pages (the earlier ones leave the container) and lays
    // them out; the size becomes the view's, the clip's and the touch
    // rectangle's, which stands at the view's position.
    void setPageInfo(const engine::Size& size, float gap, const std::vector<engine::Node*>& pages);
    // Lays the pages out in a row from the left edge, tagged by index, and
    // finds the centre slot. False without pages.
    bool initGapForChild(float gap);

    void setClipSize(float width, float height) { _clipSize = engine::Size(width, height); }
    void setTouchRect(const engine::Rect& rect) { _touchRect = rect; }
    void setDelegate(MScrollViewDelegate* delegate) { _delegate = delegate; }
    // Also moves the touch rectangle's origin there.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    // With pages wider than 1 point, the centre slot is found again for the new width.
    void setContentSize(const engine::Size& size) override;

    // The container's child tagged with the index, or null.
    engine::Node* getPage(int index) const;

    // --- the carousel ------------------------------------------------------
    // The index becomes the centre page (the delegate is told); that page is
    // brought to the centre point, 100 lower.
    void gotoPage(int index);
    // Every page moves by dx, wrapping past the bounds, back on the centre
    // line, scaled by its distance to the centre point.
    void movepages(float dx);
    // Scale ((w - d) / w + k) x (w / content width), d the distance capped at
    // the page width w: k 2 within half a page of the centre (the page
    // becomes the centre page, the delegate is told), else 1 (the page goes
    // back on the centre line).
    void changePageScale(engine::Node* page, float distance);
    // Snaps the row after a drag by `drag` (start minus end point).
    void pageMoveAnimation(const engine::Vec2& drag);
    // Every page moves on by dx at 1,000 points a second.
    void gotoNextPageAnimation(float dx);
    // Nothing while a touch is down and has not moved.
    void scrollPageAnimation(engine::Node* page, engine::Vec2 target, float duration);

    // --- the strip mode ------------------------------------------------------
    // One page on (drag x above 0) or back, within the first and last page.
    void RAnimation(const engine::Vec2& drag);
    // Moves the container so that the page stands in the middle of the clip.
    void gotoPageAniamtion(int index);
    void ScrollAnimation(const engine::Vec2& target, float duration);
    // The per-frame check of a strip move: a touch that went down stops the
    // container's timers.
    void MoveToAnimation(float dt);
    void StopMoveToAnimation();
    // Moves the container by (dx, 0).
    void draySprite(float dx);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;
    void visit() override;

  protected:
    MScrollView() = default;

  private:
    // Makes the container and sets the view, touch rectangle and clip size.
    bool initView(const engine::Color4B& colour, const engine::Size& size);
    void setPages(const std::vector<engine::Node*>& pages);
    void releasePages();
    void findCentreSlot(float viewWidth);
    bool hasPages() const { return !_pages.empty(); }

    bool _inside = false;  // the touch went down inside and has not moved yet
    engine::Vec2 _touchStart;
    engine::Vec2 _touchEnd;
    engine::Vec2 _lastMove;
    engine::Layer* _container = nullptr;  // a child
    std::vector<engine::Node*> _pages;    // retained, children of the container
    int _pageCount = 0;
    int _stripIndex = 0;
    engine::Size _clipSize;
    engine::Rect _touchRect;
    engine::Vec2 _leftBound;
    engine::Vec2 _rightBound;
    engine::Size _pageSize;
    float _gap = kDefaultGap;
    int _centrePage = 0;
    engine::Vec2 _centrePoint;
    MScrollViewDelegate* _delegate = nullptr;  // not owned
};
