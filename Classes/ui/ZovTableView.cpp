/*
 * Places cells in parallel lanes and sizes an optional scroll bar to match. _updateContentSize()
 * derives the lane count and the content size, and the two index and offset functions divide that
 * content into lanes, so they depend on it having run after a change of cells or view. Scroll
 * reports reach scrollViewDidScroll(), where the base class goes first and placeBar() then works
 * out the thumb again.
 */
#include "ZovTableView.h"

#include <algorithm>
#include <cmath>

#include "engine/sprites/Scale9Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// A bar part from the frame cache, else from an image file; null when neither knows it.
engine::Scale9Sprite* barSprite(const std::string& picture) {
    if (picture.empty()) {
        return nullptr;
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(picture)) {
        return sprite;
    }
    return engine::Scale9Sprite::create(picture);
}

// Whole cells that fit, and at least 1 so that callers can divide by it: 200 / 60 gives 3, 200 /
// 250 gives 1. The negated test also catches a NaN size.
unsigned lanesFitting(float extent, float cell) {
    if (!(cell > 0.0f)) {
        return 1;
    }
    const float lanes = std::floor(extent / cell);
    return lanes >= 1.0f ? static_cast<unsigned>(lanes) : 1u;
}

}  // namespace

ZovTableView* ZovTableView::create() {
    return create(nullptr, Size(200.0f, 200.0f));
}

ZovTableView* ZovTableView::create(engine::TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new ZovTableView();
    table->initWithViewSize(viewSize);
    // The source must be in place before the two updates, which need its cell size. With none,
    // cellSize() answers a zero size.
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    table->autorelease();
    return table;
}

// Drops the references taken in initbar(); the container holds its own to the same sprites.
ZovTableView::~ZovTableView() {
    if (_barThumb != nullptr) {
        _barThumb->release();
    }
    if (_barTrack != nullptr) {
        _barTrack->release();
    }
}

Size ZovTableView::cellSize() {
    engine::TableViewDataSource* source = getDataSource();
    return source != nullptr ? source->cellSizeForTable(this) : Size();
}

// Zero is stored as it is; the code that divides by the count raises it to 1 first.
void ZovTableView::setColCount(unsigned count) {
    _colCount = count;
    _updateContentSize();
}

// Besides sizing the content, this puts the list back at its start, so every update gives up the
// scroll position.
void ZovTableView::_updateContentSize() {
    const Size cell = cellSize();
    const unsigned count = getNumberOfCells();
    const Size view = getViewSize();
    engine::Node* container = getContainer();
    const float scaleX = container->getScaleX() != 0.0f ? container->getScaleX() : 1.0f;
    const float scaleY = container->getScaleY() != 0.0f ? container->getScaleY() : 1.0f;
    // The view's size in the container's own units: a view of 200 at scale 0.5 needs 400 units of
    // content to fill it. A scale of zero counts as 1 to keep the division valid.
    const Size least(view.width / scaleX, view.height / scaleY);

    Size content;
    if (getDirection() == HORIZONTAL) {
        _colCount = lanesFitting(view.height, cell.height);
        // A partly filled column still takes full width: 10 cells in 3 lanes need 4 columns.
        const float steps = std::ceil(static_cast<float>(count) / static_cast<float>(_colCount));
        content =
            Size(std::max(steps * cell.width, least.width), static_cast<float>(_colCount) * cell.height);
    } else {
        // In direction both the width sets no natural limit here, so the count from setColCount()
        // stays.
        if (getDirection() == VERTICAL) {
            _colCount = lanesFitting(view.width, cell.width);
        }
        const unsigned lanes = std::max(1u, _colCount);
        const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(lanes));
        content = Size(std::max(static_cast<float>(lanes) * cell.width, least.width), rows * cell.height);
    }
    // The track runs the full height of the content, with its top right corner one unit beyond the
    // content's right edge.
    if (_barTrack != nullptr) {
        _barTrack->setContentSize(Size(_barTrack->getContentSize().width, content.height));
        _barTrack->setAnchorPoint(Vec2(1.0f, 1.0f));
        _barTrack->setPosition(content.width + 1.0f, content.height);
    }
    // Goes before the offset is set, since the lower scroll limit follows from the content's size.
    setContentSize(content);
    // The start of the list in view.
    setContentOffset(getDirection() == HORIZONTAL ? Vec2(0.0f, 0.0f) : Vec2(0.0f, minContainerOffset().y));
}

// Each lane takes an equal share of the content and the cell is centred in it. With content 200
// wide, 3 lanes and cells of 60 x 50, a lane is 66.67 with a margin of 3.33, so index 4 (row 1,
// lane 1) lies at (70, 50). The vertical fill order is not applied here.
Vec2 ZovTableView::_offsetFromIndex(unsigned idx) {
    const Size cell = cellSize();
    const Size content = getContainer()->getContentSize();
    const unsigned lanes = std::max(1u, _colCount);
    if (getDirection() == HORIZONTAL) {
        const float lane = content.height / static_cast<float>(lanes);
        return Vec2(static_cast<float>(idx / lanes) * cell.width,
                    static_cast<float>(idx % lanes) * lane + (lane - cell.height) / 2.0f);
    }
    const float lane = content.width / static_cast<float>(lanes);
    return Vec2(static_cast<float>(idx % lanes) * lane + (lane - cell.width) / 2.0f,
                static_cast<float>(idx / lanes) * cell.height);
}

// Undoes _offsetFromIndex(): with the same sizes, (100, 60) falls in lane 1 and row 1, giving 1 +
// 3 * 1 = 4. Negative results become 0, but there is no upper limit, so a point past the last cell
// gives an index beyond the count.
int ZovTableView::_indexFromOffset(Vec2 offset) {
    const Size cell = cellSize();
    const Size content = getContainer()->getContentSize();
    const float lanes = static_cast<float>(std::max(1u, _colCount));
    // Truncation toward zero, as the cell placement's inverse; a zero-sized
    // cell or lane answers 0 rather than dividing by it.
    auto part = [](float value, float step) {
        return step > 0.0f ? static_cast<int>(std::trunc(value / step)) : 0;
    };
    int index;
    if (getDirection() == HORIZONTAL) {
        const float lane = content.height / lanes;
        index = part(offset.y - (lane - cell.height) / 2.0f, lane) +
                static_cast<int>(lanes) * part(offset.x, cell.width);
    } else {
        const float lane = content.width / lanes;
        index = part(offset.x - (lane - cell.width) / 2.0f, lane) +
                static_cast<int>(lanes) * part(offset.y, cell.height);
    }
    return std::max(0, index);
}

// May be called again: the old parts leave the container and are released first. The retains keep
// both pointers valid even if the container drops its children. The thumb's z-order of 1 puts it
// above the track.
void ZovTableView::initbar(const std::string& thumbPicture, const std::string& trackPicture) {
    if (_barThumb != nullptr) {
        _barThumb->removeFromParentAndCleanup(true);
        _barThumb->release();
        _barThumb = nullptr;
    }
    if (_barTrack != nullptr) {
        _barTrack->removeFromParentAndCleanup(true);
        _barTrack->release();
        _barTrack = nullptr;
    }
    _barThumb = barSprite(thumbPicture);
    if (_barThumb != nullptr) {
        _barThumb->retain();
        _barThumb->ignoreAnchorPointForPosition(false);
        _barThumb->setTag(kBarThumbTag);
        getContainer()->addChild(_barThumb, 1);
    }
    _barTrack = barSprite(trackPicture);
    if (_barTrack != nullptr) {
        _barTrack->retain();
        _barTrack->ignoreAnchorPointForPosition(false);
        getContainer()->addChild(_barTrack, 0);
    }
    // Places the thumb only; the track gets its size and position in _updateContentSize().
    placeBar();
}

// In a vertical table with a thumb the choice lasts until the next placeBar(), which shows or
// hides the bar by the content's height.
void ZovTableView::showSliderBar(bool show) {
    if (_barThumb != nullptr) {
        _barThumb->setVisible(show);
    }
    if (_barTrack != nullptr) {
        _barTrack->setVisible(show);
    }
}

// The thumb's length relates to the view as the view does to the content: a view of 200 on a
// content of 800 gives 50. In direction both the thumb is left untouched.
void ZovTableView::placeBar() {
    if (_barThumb == nullptr) {
        return;
    }
    const Size content = getContainer()->getContentSize();
    const Size view = getViewSize();
    const Vec2 offset = getContentOffset();
    if (getDirection() == HORIZONTAL) {
        const float width =
            content.width > 0.0f ? std::min(view.width, view.width * view.width / content.width) : view.width;
        _barThumb->setContentSize(Size(width, _barThumb->getContentSize().height));
        const float range = minContainerOffset().x;
        float x = range != 0.0f ? (view.width - width) * offset.x / range : 0.0f;
        // Keeps the thumb within its run when the content is pulled past either end.
        x = std::max(0.0f, std::min(view.width - width, x));
        _barThumb->setAnchorPoint(Vec2(0.0f, 0.0f));
        _barThumb->setPosition(x, 0.0f);
    } else if (getDirection() == VERTICAL) {
        showSliderBar(content.height > view.height);
        const float height = content.height > 0.0f
                                 ? std::min(view.height, view.height * view.height / content.height)
                                 : view.height;
        _barThumb->setContentSize(Size(_barThumb->getContentSize().width, height));
        const float range = maxContainerOffset().y - minContainerOffset().y;
        const float along = range != 0.0f ? -offset.y / range : 0.0f;
        _barThumb->setAnchorPoint(Vec2(1.0f, 1.0f));
        // The thumb's top edge, in content units. With content 800, view 200, thumb 50 and offsets
        // from -600 to 0, the list's start at -600 gives 800, the content's top. At -300 the view
        // spans 300 to 500 and the result is 425, which centres the thumb in it.
        _barThumb->setPosition(content.width, height + along * (content.height - height));
    }
}

void ZovTableView::scrollToIndex(int index) {
    if (getDirection() == HORIZONTAL || getVerticalFillOrder() != TOP_DOWN) {
        return;
    }
    const Size view = getViewSize();
    const Size content = getContainer()->getContentSize();
    // A list shorter than the view ignores the index: content 120 in a view of 200 gets offset 80,
    // which brings the two top edges together.
    if (content.height < view.height) {
        setContentOffset(Vec2(0.0f, view.height - content.height));
        return;
    }
    const float count = static_cast<float>(getNumberOfCells());
    // Counts one cell to a row. With 10 cells of height 50 and a view of 200, index 4 gives 200 -
    // 50 * 6 = -100: the view spans 100 to 300, and the cell at 250 to 300 meets its top edge.
    setContentOffset(
        Vec2(0.0f, std::trunc(view.height - cellSize().height * (count - static_cast<float>(index)))));
}

// The callback runs before the base class handles the move, so it still reads the offset from
// before this step. Its target is not retained and must outlive its use here.
void ZovTableView::ccTouchMoved(engine::Touch* touch) {
    if (_moveCallBack) {
        _moveCallBack(this);
    }
    engine::TableView::ccTouchMoved(touch);
}

// Without this second step the thumb would keep the place it had before the scroll.
void ZovTableView::scrollViewDidScroll(engine::ScrollView* view) {
    engine::TableView::scrollViewDidScroll(view);
    placeBar();
}
