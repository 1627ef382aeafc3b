/*
 * Shows one chosen entry in a frame and, when tapped, a scrolling table of all entries to choose
 * from. Whether the box is open is the table's visibility; setClickBox switches it together with
 * the highlight, the shown entry and the touch priorities. A touch on the closed frame sets
 * _pressed, and its end opens the list scrolled to the selection. Touching a cell leads to
 * showEntry, which swaps the shown drawing, records the index and schedules the closing. The
 * frame, items and cell size have to be in place before the table loads, since its cells are built
 * from them.
 */
#include "CCMenuDropDownBox.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {
const char* const kFont = "Arial";
constexpr float kFontSize = 20.0f;
constexpr int kDefaultItemHeight = 40;
constexpr int kItemPadding = 8;
const char* const kCloseKey = "CCMenuDropDownBox.closeTableList";
}  // namespace

// Shared by the three factories. Returns null when init fails, for instance on an unknown frame
// name; otherwise the box is autoreleased and the caller has to retain it or add it to a parent.
CCMenuDropDownBox* CCMenuDropDownBox::make(int width, int listHeight, const std::string& frameName,
                                           int contentType, const std::vector<std::string>& items) {
    auto* box = new CCMenuDropDownBox();
    if (!box->initDropDownBox(width, listHeight, frameName, contentType, items)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CCMenuDropDownBox* CCMenuDropDownBox::create(int width, int listHeight, const std::string& frameName) {
    return make(width, listHeight, frameName, 0, {});
}

CCMenuDropDownBox* CCMenuDropDownBox::createWithStringNameList(int width, int listHeight,
                                                               const std::string& frameName,
                                                               const std::vector<std::string>& items) {
    return make(width, listHeight, frameName, 0, items);
}

CCMenuDropDownBox* CCMenuDropDownBox::createWithSpriteFrames(int width, int listHeight,
                                                             const std::string& frameName,
                                                             const std::vector<std::string>& items) {
    return make(width, listHeight, frameName, CONTENT_SPRITE_FRAMES, items);
}

bool CCMenuDropDownBox::initDropDownBox(int width, int listHeight, const std::string& frameName,
                                        int contentType, const std::vector<std::string>& items) {
    if (!Panel::init()) {
        return false;
    }
    // Set before touch is enabled because registerWithTouchDispatcher reads the priority.
    setTouchPriority(CLOSED_PRIORITY);
    setTouchEnabled(true);
    _contentType = contentType;

    _shownNode = engine::Node::create();
    int height = kDefaultItemHeight;
    if (!items.empty()) {
        if (engine::Node* drawing = drawEntry(items[0])) {
            _shownNode->addChild(drawing);
            // The first entry sets the height of the frame and of every row: a drawing 24.5 high
            // gives 32 after the fraction is dropped. With no items, or when the first has no
            // drawing, it stays 40.
            height = static_cast<int>(drawing->getContentSize().height + kItemPadding);
        }
    }

    _frame = engine::Scale9Sprite::createWithSpriteFrameName(frameName);
    if (_frame == nullptr) {
        engine::EngineLog::log("drop-down box: no frame %s", frameName.c_str());
        // The node has no parent yet and belongs to the autorelease pool alone, so the pointer is
        // cleared rather than left to outlive it.
        _shownNode = nullptr;
        return false;
    }
    _frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    _frame->setPreferredSize(engine::Size(float(width), float(height)));
    addChild(_frame);
    const engine::Size& frameSize = _frame->getPreferredSize();
    _shownNode->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    addChild(_shownNode);

    // Items and cell size are stored before the table is created and reloaded, because
    // tableCellAtIndex reads _items while cells are made.
    _items = items;
    _cellSize = engine::Size(float(width), float(height));

    _list = engine::TableView::create(this, engine::Size(float(width), float(listHeight)));
    _list->setTableDelegate(this);
    _list->setDirection(engine::ScrollView::VERTICAL);
    _list->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The halving is an integer division: a list height of 200 with a row height of 40 gives y
    // -140, and 201 gives the same.
    _list->setPosition(0.0f, float(-(listHeight / 2) - height));
    _list->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    _list->reloadData();
    _list->setVisible(false);

    const engine::Size& view = _list->getViewSize();
    _highlight = engine::LayerColor::create(engine::Color4B(231, 145, 0, 150), view.width, view.height);
    // The highlight takes the list's position and view size once, here; moving or resizing the
    // list later needs the same change on it.
    _highlight->setPosition(_list->getPosition());
    _highlight->setVisible(false);
    addChild(_highlight);

    addChild(_list);
    // Read after reloadData, while the list is still unscrolled; ccTouchEnded counts its scrolling
    // from this value.
    _startOffset = static_cast<int>(_list->getContentOffset().y);
    // The distance the rows extend past the view: 10 rows of 40 in a list 200 high give 200. It is
    // negative when the rows do not fill the view.
    _scrollLimit = static_cast<int>(float(_items.size()) * height - float(listHeight));
    return true;
}

// Gives the drawing for the closed box. Any content type other than CONTENT_SPRITE_FRAMES is drawn
// as a label. A sprite frame that cannot be found may give null, so callers check the result.
engine::Node* CCMenuDropDownBox::drawEntry(const std::string& item) const {
    if (_contentType == CONTENT_SPRITE_FRAMES) {
        return engine::Sprite::createWithSpriteFrameName(item);
    }
    return engine::LabelTTF::create(item, kFont, kFontSize);
}

// Builds a new drawing for a table cell and removes nothing. The tag lets tableCellAtIndex find
// the drawing again when the cell is reused; the anchor and position centre it across the frame's
// width with its bottom at the cell's y 0.
engine::Node* CCMenuDropDownBox::delSprite(const std::string& item) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(item);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setTag(ENTRY_TAG);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(_frame->getPreferredSize().width * 0.5f, 0.0f);
    return sprite;
}

// The label counterpart of delSprite, with the same tag and placement, so a cell treats both kinds
// alike.
engine::Node* CCMenuDropDownBox::delTTF(const std::string& item) {
    engine::LabelTTF* label = engine::LabelTTF::create(item, kFont, kFontSize);
    label->setTag(ENTRY_TAG);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    label->setPosition(_frame->getPreferredSize().width * 0.5f, 0.0f);
    return label;
}

void CCMenuDropDownBox::bgMenuCallBack(engine::Ref* /*sender*/) {}

engine::TableViewCell* CCMenuDropDownBox::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A dequeued cell still carries the entry it showed before; without this the old and new
    // drawings would lie on top of each other.
    cell->removeChildByTag(ENTRY_TAG);
    // An index past the items gives an empty cell instead of reading beyond the vector.
    if (idx < _items.size()) {
        const std::string& item = _items[idx];
        engine::Node* drawing = _contentType == CONTENT_SPRITE_FRAMES ? delSprite(item) : delTTF(item);
        if (drawing != nullptr) {
            cell->addChild(drawing);
        }
    }
    return cell;
}

void CCMenuDropDownBox::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const unsigned index = cell->getIdx();
    if (index >= _items.size()) {
        return;
    }
    engine::EngineLog::log("index :%d", static_cast<int>(index));
    showEntry(index);
}

// The index must be below the item count, as it is not checked here; tableCellTouched does that
// before calling.
void CCMenuDropDownBox::showEntry(size_t index) {
    if (_shownNode != nullptr) {
        removeChild(_shownNode, true);
    }
    _shownNode = engine::Node::create();
    if (engine::Node* drawing = drawEntry(_items[index])) {
        _shownNode->addChild(drawing);
    }
    const engine::Size& frameSize = _frame->getPreferredSize();
    _shownNode->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    // Closing waits for the scheduler instead of happening inside the table's touch callback, so
    // the list keeps its visibility and priority until that callback has returned.
    scheduleOnce(
        kCloseKey, [this](float dt) { closeTableList(dt); }, 0.0f);
    setSelIndex(static_cast<int>(index));
    engine::EngineLog::log("offf y:%f", static_cast<double>(_list->getContentOffset().y));
    addChild(_shownNode);
}

// Replaces the entries of the list; the drawing in the closed box stays as it is until showEntry
// runs.
void CCMenuDropDownBox::setBoxList(const std::vector<std::string>& items) {
    _items = items;
    if (_list == nullptr) {
        return;
    }
    _list->reloadData();
    // Counted again because ccTouchEnded caps its scrolling with it: 12 rows of 40 in a view 200
    // high give 280.
    _scrollLimit = static_cast<int>(float(_items.size()) * itemHeight() - _list->getViewSize().height);
}

void CCMenuDropDownBox::setLableHei(int height) {
    if (_frame == nullptr) {
        return;
    }
    const float width = _frame->getPreferredSize().width;
    _frame->setPreferredSize(engine::Size(width, float(height)));
    // Stored before the reload so that the new row height is in place when the table lays out its
    // cells. The width is kept from the frame.
    _cellSize = engine::Size(width, float(height));
    if (_list != nullptr) {
        _list->reloadData();
    }
}

bool CCMenuDropDownBox::isOpen() const {
    return _list != nullptr && _list->isVisible();
}

// The one place that opens or closes the box. The shown entry is hidden while the list is open,
// and both touch priorities change with the visibility. _highlight needs no null check because
// init creates it right after the list.
void CCMenuDropDownBox::setClickBox(bool open) {
    if (_list == nullptr) {
        return;
    }
    _list->setVisible(open);
    _highlight->setVisible(open);
    if (_shownNode != nullptr) {
        _shownNode->setVisible(!open);
    }
    setTouchPriority(open ? OPEN_PRIORITY : CLOSED_PRIORITY);
    _list->setTouchPriority(open ? OPEN_LIST_PRIORITY : 0);
}

void CCMenuDropDownBox::closeTableList(float /*dt*/) {
    setClickBox(false);
}

void CCMenuDropDownBox::setBgColor(const engine::Color3B& color) {
    if (_highlight != nullptr) {
        // Changes red, green and blue only; a Color3B has no alpha.
        _highlight->setColor(color);
    }
}

void CCMenuDropDownBox::registerWithTouchDispatcher() {
    // The last argument makes the box swallow touches: one that ccTouchBegan accepts is not passed
    // on to later delegates.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CCMenuDropDownBox::ccTouchBegan(engine::Touch* touch) {
    // A hidden box takes no touch: its frame would block what lies beneath.
    if (_list == nullptr || !hasVisibleParents()) {
        return false;
    }
    // The frame and the list are placed in this node's coordinates, so the touch is converted once
    // and tested against either rectangle.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!_list->isVisible()) {
        const engine::Size& frameSize = _frame->getPreferredSize();
        const engine::Rect frame(_frame->getPosition().x, _frame->getPosition().y, frameSize.width,
                                 frameSize.height);
        if (!frame.containsPoint(point)) {
            return false;
        }
        // Set only for a press on the closed frame. An open box also claims its touches but leaves
        // this false, so the tap that closes the list does not open it again in ccTouchEnded.
        _pressed = true;
        return true;
    }
    const engine::Size& view = _list->getViewSize();
    const engine::Rect list(_list->getPosition().x, _list->getPosition().y, view.width, view.height);
    if (!list.containsPoint(point)) {
        // The tap that closes the list reaches nothing else.
        setClickBox(false);
    }
    return true;
}

void CCMenuDropDownBox::ccTouchMoved(engine::Touch* /*touch*/) {
    engine::EngineLog::log("moving");
}

void CCMenuDropDownBox::ccTouchEnded(engine::Touch* /*touch*/) {
    if (!_pressed) {
        return;
    }
    setClickBox(true);
    _pressed = false;
    // The chosen entry comes to the top of the list, or the list stops at its end.
    const long long chosen = static_cast<long long>(_selIndex) * itemHeight();
    // With a start of -200, rows of 40 and a limit of 200, entry 3 gives -200 + 120 = -80, while
    // entry 8 would need 320, is capped at 200 and gives 0. The index is widened before
    // multiplying so that a large product does not overflow int.
    const long long offset = _startOffset + std::min(chosen, static_cast<long long>(_scrollLimit));
    _list->setContentOffset(engine::Vec2(_list->getContentOffset().x, float(offset)), false);
}

void CCMenuDropDownBox::ccTouchCancelled(engine::Touch* /*touch*/) {
    // A touch that did not end opens nothing.
    _pressed = false;
}
