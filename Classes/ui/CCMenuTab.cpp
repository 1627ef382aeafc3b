/*
 * Keeps three sprite lists, normal backgrounds, selected backgrounds and name pictures, in which
 * buildTab puts tab i at index i. Showing a selection is a swap of visibility between a tab's two
 * backgrounds, done in switchSelection, while its callers set _selIndex. A touch is matched to a
 * tab when it begins, remembered in _touchedIndex, and turned into a selection and a callback when
 * it ends. A bar made empty needs settabNum first, then setNormalImage and setSeledImage, because
 * those add as many sprites as the stored count.
 */
#include "CCMenuTab.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "notifymanager.h"

namespace {

// The list must not be empty. The list's own retain keeps the sprite alive through removeChild, so
// release has to come last.
void dropLast(engine::Node* parent, std::vector<engine::Scale9Sprite*>* sprites) {
    engine::Scale9Sprite* sprite = sprites->back();
    sprites->pop_back();
    parent->removeChild(sprite, true);
    sprite->release();
}

}  // namespace

CCMenuTab* CCMenuTab::create() {
    return create(0, std::string(), std::string(), engine::MenuHandler());
}

CCMenuTab* CCMenuTab::create(int count, const std::string& normalName, const std::string& selectedName,
                             engine::MenuHandler callback) {
    auto* bar = new CCMenuTab();
    if (!bar->initMenuTab(count, normalName, selectedName, std::move(callback))) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CCMenuTab::~CCMenuTab() {
    for (auto* sprites : {&_normals, &_selecteds, &_names}) {
        for (engine::Scale9Sprite* sprite : *sprites) {
            sprite->release();
        }
    }
}

std::string CCMenuTab::cut(const std::string& name) {
    return name.size() > MAX_IMAGE_NAME ? name.substr(0, MAX_IMAGE_NAME) : name;
}

bool CCMenuTab::initMenuTab(int count, const std::string& normalName, const std::string& selectedName,
                            engine::MenuHandler callback) {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    _enabled = true;
    // An empty bar keeps neither the names nor the callback passed in; setObjdec can supply a
    // callback later.
    if (count <= 0) {
        return true;
    }
    _tabNum = count;
    _selIndex = 0;
    _normalName = cut(normalName);
    _selectedName = cut(selectedName);
    // Stops at the first tab that cannot be built. _tabNum still holds the requested count, so the
    // lists can be shorter than it.
    for (int i = 0; i < count && buildTab(i); ++i) {
    }
    // The tabs already have this size; the call is needed for the content size, for example 30 x
    // 180 for three vertical tabs of 30 x 60.
    settabRectSize(_tabRectSize);
    switchSelection(-1, _selIndex);
    _callback = std::move(callback);
    return true;
}

// Gives the top-left corner of tab i, with tab 0 at the bar's origin. Vertical tabs run into
// negative y: with height 60 and gap 10, tab 2 sits at y = -140.
engine::Vec2 CCMenuTab::tabPosition(int i, const engine::Size& size) const {
    if (_direction == HORIZONTAL) {
        return engine::Vec2(float(i) * (float(_tabGap) + size.width), 0.0f);
    }
    return engine::Vec2(0.0f, -float(i) * (float(_tabGap) + size.height));
}

// Appends to the ends of the lists, so i has to be the next free index. Both backgrounds are made
// before either is added, so a failure leaves the lists unchanged.
bool CCMenuTab::buildTab(int i) {
    engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName(_normalName);
    engine::Scale9Sprite* selected = engine::Scale9Sprite::createWithSpriteFrameName(_selectedName);
    if (normal == nullptr || selected == nullptr) {
        return false;
    }
    const engine::Vec2 at = tabPosition(i, _tabRectSize);
    for (engine::Scale9Sprite* background : {normal, selected}) {
        background->setAnchorPoint(_tabAnchor);
        background->setPreferredSize(_tabRectSize);
        background->setPosition(at);
        addChild(background);
        background->retain();
    }
    selected->setVisible(false);
    _normals.push_back(normal);
    _selecteds.push_back(selected);

    engine::Scale9Sprite* name = engine::Scale9Sprite::create();
    name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The position is a top-left corner, so the centre lies half a width right and half a height
    // down: a 30 x 60 tab at (0, -60) gets its name at (15, -90).
    name->setPosition(at.x + _tabRectSize.width * 0.5f, at.y - _tabRectSize.height * 0.5f);
    addChild(name);
    name->retain();
    _names.push_back(name);
    return true;
}

// Hides the old selection before showing the new one, so from == to ends with the tab selected.
// Each list is checked by itself because setNormalImage and setSeledImage fill them separately; -1
// stands for no tab.
void CCMenuTab::switchSelection(int from, int to) {
    if (from >= 0 && size_t(from) < _selecteds.size()) {
        _selecteds[size_t(from)]->setVisible(false);
    }
    if (from >= 0 && size_t(from) < _normals.size()) {
        _normals[size_t(from)]->setVisible(true);
    }
    if (to >= 0 && size_t(to) < _selecteds.size()) {
        _selecteds[size_t(to)]->setVisible(true);
    }
    if (to >= 0 && size_t(to) < _normals.size()) {
        _normals[size_t(to)]->setVisible(false);
    }
}

void CCMenuTab::updateContentSize() {
    const float count = float(_tabNum);
    setContentSize(_direction == HORIZONTAL ? engine::Size(count * _tabRectSize.width, _tabRectSize.height)
                                            : engine::Size(_tabRectSize.width, count * _tabRectSize.height));
}

// Changes sizes only, not positions; setdirection places the tabs itself before calling this.
void CCMenuTab::settabRectSize(const engine::Size& size) {
    _tabRectSize = size;
    for (engine::Scale9Sprite* background : _selecteds) {
        background->setPreferredSize(size);
    }
    for (engine::Scale9Sprite* background : _normals) {
        background->setPreferredSize(size);
    }
    updateContentSize();
}

void CCMenuTab::setselIndex(int index) {
    if (index < 0 || index >= _tabNum || index == _selIndex) {
        return;
    }
    switchSelection(_selIndex, index);
    _selIndex = index;
}

void CCMenuTab::settabNum(int count) {
    if (count == _tabNum) {
        return;
    }
    _tabNum = count;
    if (_normals.empty()) {
        return;
    }
    const size_t keep = size_t(std::max(count, 0));
    for (int i = int(_selecteds.size()); i < count && buildTab(i); ++i) {
    }
    for (auto* sprites : {&_selecteds, &_normals, &_names}) {
        while (sprites->size() > keep) {
            dropLast(this, sprites);
        }
    }
    // Shrinking five tabs with tab 4 selected to three selects tab 2. The from index is -1 because
    // the old tab's sprites are already gone.
    if (_selIndex >= count) {
        _selIndex = count - 1 >= 0 ? count - 1 : -1;
        switchSelection(-1, _selIndex);
    }
    updateContentSize();
}

void CCMenuTab::setdirection(int direction) {
    if (direction == _direction) {
        return;
    }
    _direction = direction;
    // The size turns only on the way to vertical: 30 x 60 stays as it is when set horizontal and
    // becomes 60 x 30 when set back.
    const engine::Size size =
        direction == VERTICAL ? engine::Size(_tabRectSize.height, _tabRectSize.width) : _tabRectSize;
    const size_t tabs = std::min({_normals.size(), _selecteds.size(), _names.size()});
    for (size_t i = 0; i < tabs; ++i) {
        const engine::Vec2 at = tabPosition(int(i), size);
        for (engine::Scale9Sprite* background : {_normals[i], _selecteds[i]}) {
            background->setPreferredSize(size);
            background->setPosition(at);
        }
        _names[i]->setPosition(at.x + size.width * 0.5f, at.y - size.height * 0.5f);
    }
    settabRectSize(size);
}

// Adds up to one background per counted tab at the list's end, and stores the name for tabs that
// settabNum builds later.
void CCMenuTab::setNormalImage(const std::string& name) {
    if (_tabNum < 1) {
        return;
    }
    for (int i = 0; i < _tabNum; ++i) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(name);
        if (background == nullptr) {
            break;
        }
        background->setAnchorPoint(_tabAnchor);
        background->setPreferredSize(_tabRectSize);
        background->setPosition(tabPosition(i, _tabRectSize));
        addChild(background);
        background->retain();
        _normals.push_back(background);
    }
    if (_selIndex >= 0 && size_t(_selIndex) < _normals.size()) {
        _normals[size_t(_selIndex)]->setVisible(false);
    }
    _normalName = cut(name);
}

void CCMenuTab::setSeledImage(const std::string& name) {
    if (_tabNum < 1) {
        return;
    }
    for (int i = 0; i < _tabNum; ++i) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(name);
        if (background == nullptr) {
            break;
        }
        background->setAnchorPoint(_tabAnchor);
        background->setPreferredSize(_tabRectSize);
        background->setPosition(tabPosition(i, _tabRectSize));
        background->setVisible(false);
        addChild(background);
        background->retain();
        _selecteds.push_back(background);
    }
    if (_selIndex >= 0 && size_t(_selIndex) < _selecteds.size()) {
        _selecteds[size_t(_selIndex)]->setVisible(true);
    }
    _selectedName = cut(name);
}

void CCMenuTab::setTabName(const std::vector<std::string>& names) {
    const size_t count = std::min(names.size(), _names.size());
    for (size_t i = 0; i < count; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(names[i]);
        if (frame == nullptr) {
            // A missing frame shows its name as a message and leaves that tab's picture as it was;
            // the remaining names are still applied.
            notifymanager::instance()->showmsg(names[i].c_str(), notifymanager::Notify4, 0.0f);
            continue;
        }
        _names[i]->setSpriteFrame(frame);
    }
}

int CCMenuTab::isInTouchRect(const engine::Vec2& point) const {
    for (size_t i = 0; i < _normals.size(); ++i) {
        const engine::Scale9Sprite* background = _normals[i];
        const engine::Size& size = background->getPreferredSize();
        const engine::Vec2& at = background->getPosition();
        if (engine::Rect(at.x, at.y - size.height, size.width, size.height).containsPoint(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CCMenuTab::registerWithTouchDispatcher() {
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, TOUCH_PRIORITY, true);
}

bool CCMenuTab::ccTouchBegan(engine::Touch* touch) {
    // Cleared first so that a declined touch leaves no index from an earlier one.
    _touchedIndex = -1;
    if (!_enabled || !hasVisibleParents()) {
        return false;
    }
    _touchedIndex = isInTouchRect(convertToNodeSpace(touch->getLocation()));
    return _touchedIndex >= 0;
}

void CCMenuTab::ccTouchMoved(engine::Touch* /*touch*/) {}

void CCMenuTab::ccTouchEnded(engine::Touch* /*touch*/) {
    // The bar may have shrunk under the finger.
    if (_touchedIndex < 0 || _touchedIndex >= _tabNum || size_t(_touchedIndex) >= _normals.size()) {
        return;
    }
    // The selection is switched before the report, so the callback reads the new tab from
    // getselIndex.
    switchSelection(_selIndex, _touchedIndex);
    _selIndex = _touchedIndex;
    if (_callback) {
        _callback(this);
    }
}

void CCMenuTab::ccTouchCancelled(engine::Touch* /*touch*/) {}
