/*
 * A row of pages inside one container layer, moved in two separate ways. The carousel moves the
 * pages themselves: touches feed movepages, which wraps and rescales each page, and the end of a
 * drag goes through pageMoveAnimation to a timed move per page. The strip mode leaves the pages in
 * place and moves the container. Both depend on setPages followed by initGapForChild, which fixes
 * the bounds, tags and centre point the moves calculate with. Delegates are called in the middle
 * of a pass, so the pages are retained while it runs.
 */
#include "MScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

namespace {

float distanceBetween(const engine::Vec2& a, const engine::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The pages of a pass, held while it runs: a delegate told of a new centre
// page may replace them.
class HeldPages {
  public:
    // The list is copied as well as retained: setPages swaps the view's own vector, which would
    // break a loop running over it.
    explicit HeldPages(const std::vector<engine::Node*>& pages) : _pages(pages) {
        for (engine::Node* page : _pages) {
            page->retain();
        }
    }
    ~HeldPages() {
        for (engine::Node* page : _pages) {
            page->release();
        }
    }
    HeldPages(const HeldPages&) = delete;
    HeldPages& operator=(const HeldPages&) = delete;
    const std::vector<engine::Node*>& pages() const { return _pages; }

  private:
    std::vector<engine::Node*> _pages;
};

}  // namespace

MScrollView* MScrollView::Create(const engine::Size& size, float gap,
                                 const std::vector<engine::Node*>& pages) {
    auto* view = new MScrollView();
    // Uses initWithSize in place of init, so the view has the given size and not the screen's.
    if (!view->initWithSize(size)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    // Pages come first: without them initGapForChild returns false and lays nothing out.
    view->setPages(pages);
    view->initGapForChild(gap);
    return view;
}

MScrollView* MScrollView::CreateWithSprite(float gap, engine::Node* first, ...) {
    std::vector<engine::Node*> pages;
    va_list more;
    va_start(more, first);
    // The null ends the list, so it must be passed as a pointer; a null first argument gives a
    // view without pages.
    for (engine::Node* page = first; page != nullptr; page = va_arg(more, engine::Node*)) {
        pages.push_back(page);
    }
    va_end(more);
    return CreateWithSprite(gap, pages);
}

MScrollView* MScrollView::CreateWithSprite(float gap, const std::vector<engine::Node*>& pages) {
    MScrollView* view = create();
    if (view != nullptr) {
        view->setPages(pages);
        view->initGapForChild(gap);
    }
    return view;
}

MScrollView::~MScrollView() {
    // Only the references taken in setPages are given back here; the container belongs to the node
    // tree.
    for (engine::Node* page : _pages) {
        page->release();
    }
}

bool MScrollView::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initView(engine::Color4B(0, 0, 0, 0), engine::Size(100.0f, 100.0f))) {
        return false;
    }
    _touchRect = engine::Rect(0.0f, 0.0f, visible.width, visible.height);
    setContentSize(visible);
    _clipSize = visible;
    return true;
}

bool MScrollView::initWithSize(const engine::Size& size) {
    if (!initView(engine::Color4B(255, 0, 0, 128), size)) {
        return false;
    }
    _touchRect = engine::Rect(0.0f, 0.0f, size.width, size.height);
    _clipSize = size;
    return true;
}

bool MScrollView::initView(const engine::Color4B& colour, const engine::Size& size) {
    if (!initWithColor(colour, size.width, size.height)) {
        return false;
    }
    setTouchEnabled(true);
    _container = engine::Layer::create();
    _container->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    _container->setPosition(0.0f, 0.0f);
    addChild(_container);
    return true;
}

// Replaces the row in two passes, new pages first. Going from A, B to B, C retains B a second time
// before its old reference is released, so B stays alive and in the container, while A is removed.
void MScrollView::setPages(const std::vector<engine::Node*>& pages) {
    std::vector<engine::Node*> kept;
    for (engine::Node* page : pages) {
        // A page listed twice would be retained and laid out twice, so repeats are dropped along
        // with nulls.
        if (page == nullptr || std::find(kept.begin(), kept.end(), page) != kept.end()) {
            continue;
        }
        if (page->getParent() != _container) {
            if (page->getParent() != nullptr) {
                continue;  // another node's child cannot be a page
            }
            _container->addChild(page);
        }
        page->retain();
        kept.push_back(page);
    }
    for (engine::Node* page : _pages) {
        if (std::find(kept.begin(), kept.end(), page) == kept.end() && page->getParent() == _container) {
            // The old reference is still held here, so the page outlives its removal until the
            // release below.
            _container->removeChild(page, true);
        }
        page->release();
    }
    _pages.swap(kept);
    _pageCount = static_cast<int>(_pages.size());
}

void MScrollView::setPageInfo(const engine::Size& size, float gap, const std::vector<engine::Node*>& pages) {
    _touchRect = engine::Rect(getPosition().x, getPosition().y, size.width, size.height);
    setContentSize(size);
    _clipSize = size;
    setPages(pages);
    // Must follow setContentSize and setPages, as it reads the view's height and width and the
    // first page's size.
    initGapForChild(gap);
}

// Positions, tags and bounds all come from here. With three pages 100 wide and a gap of 10, the
// pages stand at x 50, 160 and 270, and the bounds are -60 and 270. The distance between the
// bounds is then 330, exactly three steps of 110, so a page that wraps lands on the same grid.
bool MScrollView::initGapForChild(float gap) {
    if (!hasPages()) {
        return false;
    }
    _stripIndex = 0;
    _pageCount = static_cast<int>(_pages.size());
    // The first page's size, scale included, stands for every page in the centre, scale and snap
    // calculations.
    _pageSize = _pages.front()->boundingBox().size;
    _gap = gap;
    const float y = boundingBox().size.height * 0.5f;
    float x = _pageSize.width * 0.5f;
    _leftBound = engine::Vec2(x - (_pageSize.width + gap), y);
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (i > 0) {
            const engine::Node* previous = _pages[i - 1];
            x = previous->getPosition().x + previous->boundingBox().size.width + gap;
        }
        _pages[i]->setPosition(x, y);
        // The tag is the page's index from here on: getPage looks pages up by it and
        // changePageScale reports it.
        _pages[i]->setTag(static_cast<int>(i));
    }
    _rightBound = _pages.back()->getPosition();
    _centrePoint.y = y;
    findCentreSlot(getContentSize().width);
    return true;
}

void MScrollView::findCentreSlot(float viewWidth) {
    const float width = _pageSize.width;
    _centrePage = 0;
    if (width >= 1.0f && viewWidth > 0.0f) {
        // Held to a whole number an int keeps, whatever the sizes.
        const float slots = std::min(std::trunc(viewWidth / width), 1.0e9f);
        // A view 500 wide with pages 100 wide has 5 slots, giving slot 5 / 2 - 1 = 1 and, with a
        // gap of 10, a centre x of 160. Views under four pages wide are held at slot 0.
        _centrePage = std::max(0, static_cast<int>(slots) / 2 - 1);
    }
    _centrePoint.x = static_cast<float>(_centrePage) * (width + _gap) + width * 0.5f;
}

void MScrollView::setPosition(const engine::Vec2& position) {
    engine::LayerColor::setPosition(position);
    _touchRect.origin = position;
}

void MScrollView::setContentSize(const engine::Size& size) {
    engine::LayerColor::setContentSize(size);
    // Before the first layout the page width is 0, so the size calls during init skip this.
    if (_pageSize.width > 1.0f) {
        findCentreSlot(size.width);
    }
}

engine::Node* MScrollView::getPage(int index) const {
    return index >= 0 && _container != nullptr ? _container->getChildByTag(index) : nullptr;
}

// --- the carousel ----------------------------------------------------------------

void MScrollView::gotoPage(int index) {
    if (!hasPages()) {
        return;
    }
    // The index is stored and reported before the page is looked up, so this happens even when no
    // page has that tag.
    _centrePage = index;
    if (_delegate != nullptr) {
        _delegate->onCurrentPageChanged(index);
    }
    if (engine::Node* page = getPage(index)) {
        // Moving the row can call the delegate, which may replace the pages; the reference keeps
        // this one usable until the last line.
        page->retain();
        movepages(_centrePoint.x - page->getPosition().x);
        // Has to come after movepages, which puts every page back on the centre line and would
        // undo the drop.
        page->setPosition(page->getPosition().x, _centrePoint.y - kCentreDrop);
        page->release();
    }
}

void MScrollView::movepages(float dx) {
    if (!hasPages()) {
        return;
    }
    // A move longer than the row wraps as many times as it takes.
    const float period = _rightBound.x - _leftBound.x;
    HeldPages held(_pages);
    for (engine::Node* page : held.pages()) {
        float x = page->getPosition().x + dx;
        // With bounds -60 and 270, a page moved to 310 wraps to -20. One moved to -100 has a
        // negative remainder of -40 and needs the extra period to reach 230. A page exactly on a
        // bound stays, and a period of 0 is never divided by.
        if (period > 0.0f && (x < _leftBound.x || x > _rightBound.x)) {
            x = _leftBound.x + std::fmod(x - _leftBound.x, period);
            if (x < _leftBound.x) {
                x += period;
            }
        }
        const engine::Vec2 place(x, _centrePoint.y);
        page->setPosition(place);
        changePageScale(page, distanceBetween(place, _centrePoint));
    }
}

void MScrollView::changePageScale(engine::Node* page, float distance) {
    if (page == nullptr) {
        return;
    }
    const float width = _pageSize.width;
    // The cap keeps the distance term from going negative, so pages a full width or more away
    // share one scale.
    const float d = std::min(distance, width);
    float k = 1.0f;
    // For pages 100 wide with a content width of 100, the scale is 3 at the centre and 1.5 at
    // distance 50, where k has dropped to 1, then falls to 1 at distance 100. The delegate is told
    // on every call that finds a page this near, even if the centre page is unchanged.
    if (d < width * 0.5f) {
        _centrePage = page->getTag();
        if (_delegate != nullptr) {
            _delegate->onCurrentPageChanged(_centrePage);
        }
        k = 2.0f;
    } else {
        page->setPosition(page->getPosition().x, _centrePoint.y);
    }
    const float contentWidth = page->getContentSize().width;
    if (width > 0.0f && contentWidth != 0.0f) {
        // The last factor turns content width into the laid-out page width, so a page scaled at
        // layout keeps that as its base size.
        page->setScale(((width - d) / width + k) * (width / contentWidth));
    }
}

void MScrollView::pageMoveAnimation(const engine::Vec2& drag) {
    const engine::Node* first = getPage(0);
    const float step = _pageSize.width + _gap;
    if (!hasPages() || first == nullptr || step <= 0.0f) {
        return;
    }
    const float x0 = first->getPosition().x;
    if (x0 < _leftBound.x) {
        return;
    }
    // Finds the grid place at or left of page 0. With a left bound of -60, steps of 110 and page 0
    // at 20, the base is -60: a drag to the left moves the row by -80, one to the right by 30, to
    // 50.
    const float base = _leftBound.x + std::trunc((x0 - _leftBound.x) / step) * step;
    gotoNextPageAnimation(drag.x > 0.0f ? base - x0 : base + step - x0);
}

void MScrollView::gotoNextPageAnimation(float dx) {
    if (!hasPages()) {
        return;
    }
    HeldPages held(_pages);
    for (engine::Node* page : held.pages()) {
        // All pages get the same shift and duration, so the spacing holds during the move; 80
        // points take 0.08 s. Nothing wraps here; the next movepages does that.
        scrollPageAnimation(page, page->getPosition() + engine::Vec2(dx, 0.0f),
                            std::fabs(dx) / kPointsPerSecond);
    }
}

void MScrollView::scrollPageAnimation(engine::Node* page, engine::Vec2 target, float duration) {
    // ccTouchEnded clears the flag before it snaps, otherwise a touch that never moved would block
    // its own snap.
    if (_inside || page == nullptr) {
        return;
    }
    if (page->getTag() == kPlainMoveTag) {
        engine::Layer* container = _container;
        page->runAction(engine::Sequence::create(
            {engine::MoveTo::create(duration, target),
             engine::CallFunc::create([container] { container->unscheduleAllSelectors(); })}));
        return;
    }
    // Measured to where the page will end, and before the drop is applied, so the 100 points do
    // not count against its nearness. The scale changes at once while the position glides.
    const float distance = distanceBetween(target, _centrePoint);
    if (distance < _pageSize.width * 0.5f) {
        target.y -= kCentreDrop;
    }
    changePageScale(page, distance);
    page->runAction(engine::MoveTo::create(duration, target));
}

// --- the strip mode ------------------------------------------------------------------

void MScrollView::RAnimation(const engine::Vec2& drag) {
    if (!hasPages()) {
        return;
    }
    const int next = _stripIndex + (drag.x > 0.0f ? 1 : -1);
    // At either end the index stays, and the call below brings the same page into place again.
    if (next >= 0 && next <= _pageCount - 1) {
        _stripIndex = next;
    }
    gotoPageAniamtion(_stripIndex);
}

void MScrollView::gotoPageAniamtion(int index) {
    const engine::Node* page = hasPages() ? getPage(index) : nullptr;
    if (page == nullptr) {
        return;
    }
    const engine::Vec2 from = _container->getPosition();
    const engine::Vec2 target(
        _clipSize.width * 0.5f - page->boundingBox().size.width * 0.5f - page->getPosition().x, from.y);
    ScrollAnimation(target, distanceBetween(from, target) / kPointsPerSecond);
}

void MScrollView::ScrollAnimation(const engine::Vec2& target, float duration) {
    if (!hasPages()) {
        return;
    }
    // A touch that is down and has not moved refuses the strip move and also ends the per-frame
    // check.
    if (_inside) {
        StopMoveToAnimation();
        return;
    }
    engine::Layer* container = _container;
    container->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, target),
         engine::CallFunc::create([container] { container->unscheduleAllSelectors(); })}));
    // The check runs on the view, not on the container, so clearing the container's timers leaves
    // it scheduled.
    schedule(&MScrollView::MoveToAnimation);
}

void MScrollView::MoveToAnimation(float) {
    if (_inside) {
        _container->unscheduleAllSelectors();
    }
}

void MScrollView::StopMoveToAnimation() {
    unschedule(&MScrollView::MoveToAnimation);
}

void MScrollView::draySprite(float dx) {
    if (!hasPages()) {
        return;
    }
    // Neither wraps nor stops at the ends; the pages keep their places within the container.
    _container->setPosition(_container->getPosition() + engine::Vec2(dx, 0.0f));
}

// --- touches and drawing -------------------------------------------------------------

bool MScrollView::ccTouchBegan(engine::Touch* touch) {
    if (!isVisible() || touch == nullptr) {
        return false;
    }
    _touchStart = touch->getLocation();
    if (!_touchRect.containsPoint(_touchStart)) {
        return false;
    }
    // Stays set until the first move, the end or a cancel; while set, timed page and strip moves
    // are refused.
    _inside = true;
    return true;
}

void MScrollView::ccTouchMoved(engine::Touch* touch) {
    if (!isVisible() || touch == nullptr) {
        return;
    }
    _lastMove = touch->getLocation();
    if (!_touchRect.containsPoint(_lastMove)) {
        // Once the finger has left the rectangle, its return continues with plain deltas instead
        // of jumping by the whole distance from the start.
        _inside = false;
        return;
    }
    if (_inside) {
        _inside = false;
        // The first move applies the full distance from the touch point, so nothing before it is
        // lost; later moves add only their own delta. From 300 to 290 and then 285 moves the row
        // by -10 and -5.
        movepages(_lastMove.x - _touchStart.x);
    } else {
        movepages(touch->getDelta().x);
    }
}

void MScrollView::ccTouchEnded(engine::Touch* touch) {
    if (!isVisible() || touch == nullptr) {
        return;
    }
    _touchEnd = touch->getLocation();
    // The touch is over: a tap that never moved must not hold later moves back.
    _inside = false;
    // A touch ending outside the rectangle leaves the row where the drag put it, without a snap.
    if (!_touchRect.containsPoint(_touchEnd) || distanceBetween(_touchEnd, _touchStart) < kSnapDistance) {
        return;
    }
    // Start minus end: a finger going left from 300 to 270 gives 30, and the positive sign sends
    // the row left.
    pageMoveAnimation(_touchStart - _touchEnd);
}

void MScrollView::ccTouchCancelled(engine::Touch*) {
    _inside = false;
}

void MScrollView::visit() {
    if (!isVisible()) {
        return;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The clip state is read before it is changed, so it can be put back after drawing.
    const bool wasOn = view->isScissorEnabled();
    const engine::Rect before = view->getScissorRect();
    const engine::Node* parent = getParent();
    const engine::Vec2 origin =
        parent != nullptr ? parent->convertToWorldSpace(getPosition()) : getPosition();
    engine::Rect clip(origin.x, origin.y, _clipSize.width, _clipSize.height);
    if (wasOn) {
        // Cutting with the clip in force keeps a nested view from drawing outside the one around
        // it.
        clip = clip.intersection(before);
    }
    view->enableScissorTest();
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    engine::LayerColor::visit();
    // Nodes drawn after this view depend on the earlier state: the old rectangle is set again, or
    // clipping is switched off if it was off before.
    if (wasOn) {
        view->setScissorInPoints(before.origin.x, before.origin.y, before.size.width, before.size.height);
    } else {
        view->disableScissorTest();
    }
}
