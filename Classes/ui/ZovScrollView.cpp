/*
 * Turns free scrolling into paging. A touch's begin stores the offset, the base class does the
 * dragging, and the end or cancel goes to snap(), which picks a page and has scrolltopage()
 * animate to it and schedule the delegate's call. The page size must be set before setpagecount()
 * and addpage(), which compute from it when called. _currentPage is the page last asked for, while
 * get_curpage() reads the live offset, so the two can differ during a scroll.
 */
#include "ZovScrollView.h"

#include <cmath>

#include "engine/actions/TintTo.h"

using engine::Size;
using engine::Vec2;

namespace {
const char* const kTellPageKey = "ZovScrollView.tellPage";
}

ZovScrollView* ZovScrollView::create() {
    auto* view = new ZovScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ZovScrollView::init() {
    return engine::ScrollView::init();
}

// Three pages of 640 x 400 give a content of 1920 x 400 when horizontal and 640 x 1200 otherwise.
void ZovScrollView::setpagecount(int count) {
    _pageCount = count;
    const float pages = static_cast<float>(count);
    setContentSize(getDirection() == HORIZONTAL ? Size(pages * _pageSize.width, _pageSize.height)
                                                : Size(_pageSize.width, pages * _pageSize.height));
}

void ZovScrollView::addpage(engine::Node* node, int index, bool zoom) {
    if (node == nullptr) {
        return;
    }
    const Size view = getViewSize();
    // Centres a page in the view's height: a view of 500 and a page of 400 give 50.
    const float middle = (view.height - _pageSize.height) / 2.0f;
    if (getDirection() == HORIZONTAL) {
        node->setPosition(static_cast<float>(index) * _pageSize.width, middle);
    } else {
        node->setPosition(0.0f, static_cast<float>(index) * _pageSize.height);
    }
    node->setTag(index);
    getContainer()->addChild(node);
    if (zoom) {
        node->runAction(engine::TintTo::create(0.1f, 160, 160, 160));
        const Size size = node->getContentSize();
        // Stretches the node to the page: 320 wide on a 640 page gives a scale of 2. An empty side
        // keeps its scale, which avoids dividing by zero.
        if (size.width != 0.0f) {
            node->setScaleX(_pageSize.width / size.width);
        }
        if (size.height != 0.0f) {
            node->setScaleY(_pageSize.height / size.height);
        }
        node->setPosition(node->getPosition().x, middle);
        node->setZOrder(0);
    }
}

engine::Node* ZovScrollView::getpage(int index) const {
    return getContainer()->getChildByTag(index);
}

// Running motion stops even when the index is then refused. Unscheduling also drops the pending
// delegate call of a scroll that this one replaces.
void ZovScrollView::scrolltopage(int index, bool immediate) {
    getContainer()->stopAllActions();
    stopMotion();
    unscheduleAllSelectors();
    if (index < 0 || index >= _pageCount) {
        return;
    }
    // The content moves left to show later pages: with a width of 640, page 2 lies at -1280.
    const Vec2 target(-_pageSize.width * static_cast<float>(index), 0.0f);
    const Vec2 now = getContentOffset();
    const float distance = std::hypot(target.x - now.x, target.y - now.y);
    // A distance of 640 at 1280 points per second takes 0.5 seconds.
    const float duration = immediate ? kImmediateDuration : distance / kPageScrollSpeed;
    setContentOffsetInDuration(target, duration);
    // The call is timed to the scroll's end and reports the page read from the offset at that
    // moment, not the index passed in.
    if (index != _currentPage) {
        scheduleOnce(
            kTellPageKey,
            [this](float) {
                if (_delegate != nullptr) {
                    _delegate->scrollViewDidStopAtPage(this, get_curpage());
                }
            },
            duration);
        _currentPage = index;
    }
}

// A partly passed page counts as the earlier one: -1270 / 640 is 1.98 in size, giving page 1.
int ZovScrollView::get_curpage() const {
    if (_pageSize.width == 0.0f) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::fabs(getContentOffset().x / _pageSize.width)));
}

// Starts from the live offset, so a second call halfway from page 0 to page 1 asks for page 1
// again.
void ZovScrollView::scrolltonextpage() {
    const int page = get_curpage();
    if (page < _pageCount - 1) {
        scrolltopage(page + 1, false);
    }
}

void ZovScrollView::scrolltoprepage() {
    const int page = get_curpage();
    if (page > 0) {
        scrolltopage(page - 1, false);
    }
}

// Shifts from the present position, so each further call moves the container again.
void ZovScrollView::setContainerMiddle() {
    engine::Node* container = getContainer();
    container->setPosition(container->getPosition().x,
                           container->getPosition().y + getViewSize().height / 2.0f);
}

bool ZovScrollView::ccTouchBegan(engine::Touch* touch) {
    _touchStartOffset = getContentOffset();
    return engine::ScrollView::ccTouchBegan(touch);
}

void ZovScrollView::ccTouchMoved(engine::Touch* touch) {
    engine::ScrollView::ccTouchMoved(touch);
}

void ZovScrollView::ccTouchEnded(engine::Touch* touch) {
    engine::ScrollView::ccTouchEnded(touch);
    snap();
}

void ZovScrollView::ccTouchCancelled(engine::Touch* touch) {
    engine::ScrollView::ccTouchCancelled(touch);
    snap();
}

// A drag moves at most one page from where it began. With a width of 640 the threshold is 128:
// from -640 (page 1), letting go at -790 is a drag of -150 and gives page 2, while -740 returns to
// page 1.
void ZovScrollView::snap() {
    if (_pageSize.width == 0.0f) {
        // No page width: nothing to snap to but the first page.
        scrolltopage(0, false);
        return;
    }
    const int start = static_cast<int>(std::trunc(std::fabs(_touchStartOffset.x / _pageSize.width)));
    const int drag = static_cast<int>(std::trunc(getContentOffset().x - _touchStartOffset.x));
    const float fifth = _pageSize.width / 5.0f;
    int target = start;
    if (static_cast<float>(drag) < -fifth) {
        target = start + 1;
    } else if (static_cast<float>(drag) > fifth) {
        target = start - 1;
    }
    // The upper limit goes first: with no pages it yields -1, the lower limit lifts that to 0, and
    // scrolltopage() refuses it.
    if (target >= _pageCount) {
        target = _pageCount - 1;
    }
    if (target < 0) {
        target = 0;
    }
    scrolltopage(target, false);
}
