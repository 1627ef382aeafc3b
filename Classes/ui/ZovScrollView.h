#pragma once
// A pager: a scroll view whose content is a row of equally sized pages. A
// drag that ends snaps to the nearest page (one page on when the drag passed
// a fifth of a page width), and the listener hears the page it came to rest
// on, only when that page is a new one. Scrolling and snapping work on the x
// offset; a vertical pager lays its pages out in a column but a drag there
// snaps along x like a horizontal one (so it stays on page 0).
#include <string>

#include "TypeLoader.h"
#include "engine/ui/ScrollView.h"

class ZovScrollView;

class ZovScrollViewDelegate {
  public:
    virtual ~ZovScrollViewDelegate() = default;
    virtual void scrollViewDidStopAtPage(ZovScrollView* view, int page) = 0;
};

class ZovScrollView : public engine::ScrollView {
  public:
    static constexpr const char* msClassTypeName = "ZovScrollView";
    // Points a page scroll covers per second.
    static constexpr float kPageScrollSpeed = 1280.0f;
    static constexpr float kImmediateDuration = 0.01f;

    static ZovScrollView* create();
    ~ZovScrollView() override = default;
    bool init() override;

    void setpagesize(const engine::Size& size) { _pageSize = size; }
    const engine::Size& getpagesize() const { return _pageSize; }
    // Also sizes the content.
    void setpagecount(int count);
    int getpagecount() const { return _pageCount; }
    // The page's node gets the index as its tag; zoom styles it as a resting page.
    void addpage(engine::Node* node, int index) { addpage(node, index, true); }
    void addpage(engine::Node* node, int index, bool zoom);
    engine::Node* getpage(int index) const;
    void scrolltopage(int index, bool immediate);
    void scrolltonextpage();
    void scrolltoprepage();
    int get_curpage() const;
    void setContainerMiddle();
    void setZovDelegate(ZovScrollViewDelegate* delegate) { _delegate = delegate; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return msClassTypeName; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return ZovScrollView::create();
        }
    };

  protected:
    ZovScrollView() = default;

  private:
    void snap();

    ZovScrollViewDelegate* _delegate = nullptr;  // not owned
    engine::Vec2 _touchStartOffset;
    int _currentPage = 0;
    int _pageCount = 0;
    engine::Size _pageSize;
};
