/*
 * Builds a column of text buttons on a nine-slice frame and turns touches into one index handed to
 * a callback. Both factories go through `make` to `initPopBox`, which measures one button picture
 * and stacks the entries by that size. A press travels from the button to `pressCallBack`, an
 * outside touch starts in `ccTouchBegan`, and both end in `report`, which stores the index before
 * it calls out. The frame must exist before the drawing helpers are used, since they read its
 * width.
 */
#include "CCMenuPopBox.h"

#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {
const char* const kFont = "Arial";
constexpr float kFontSize = 20.0f;
const char* const kFrameName = "normalui_frame_function_per.png";
const char* const kButtonName = "Bui_botton_normal.png";
const char* const kButtonHighlightName = "Bui_botton_normal_o.png";

// A button of the entry's text over the two backgrounds; null when the
// normal background is unknown.
engine::ControlButton* entryButton(const std::string& item) {
    engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName(kButtonName);
    if (normal == nullptr) {
        return nullptr;
    }
    engine::ControlButton* button = engine::ControlButton::create(item, kFont, kFontSize);
    const engine::Size size = normal->getContentSize();
    button->setBackgroundSpriteForState(normal, engine::Control::STATE_NORMAL);
    // The highlight is optional: without its picture the button is still built, with only the
    // normal background set.
    if (engine::Scale9Sprite* lit = engine::Scale9Sprite::createWithSpriteFrameName(kButtonHighlightName)) {
        button->setBackgroundSpriteForState(lit, engine::Control::STATE_HIGHLIGHTED);
    }
    button->setPreferredSize(size);
    button->setContentSize(size);
    // With a bottom-left anchor, the positions worked out in `initPopBox` are the button's
    // lower-left corner.
    button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return button;
}

}  // namespace

// A failed box is deleted directly because it has not been autoreleased yet. A good one is
// returned autoreleased, so the caller has to add it to a parent or retain it.
CCMenuPopBox* CCMenuPopBox::make(int width, int height, int contentType,
                                 const std::vector<std::string>& items, engine::MenuHandler callback) {
    auto* box = new CCMenuPopBox();
    if (!box->initPopBox(width, height, contentType, items, std::move(callback))) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CCMenuPopBox* CCMenuPopBox::createWithTTFNameList(int width, int height,
                                                  const std::vector<std::string>& items,
                                                  engine::MenuHandler callback) {
    return make(width, height, 0, items, std::move(callback));
}

CCMenuPopBox* CCMenuPopBox::createWithSpriteFrames(int width, int height,
                                                   const std::vector<std::string>& items,
                                                   engine::MenuHandler callback) {
    return make(width, height, 1, items, std::move(callback));
}

bool CCMenuPopBox::initPopBox(int /*width*/, int /*height*/, int contentType,
                              const std::vector<std::string>& items, engine::MenuHandler callback) {
    if (!Panel::init()) {
        return false;
    }
    setTouchPriority(TOUCH_PRIORITY);
    setTouchEnabled(true);
    _contentType = contentType;
    _items = items;

    _frame = engine::Scale9Sprite::createWithSpriteFrameName(kFrameName);
    // Only measured, never added as a child. It gives the row height before any button exists, so
    // the frame can be sized first.
    engine::Scale9Sprite* sizer = engine::Scale9Sprite::createWithSpriteFrameName(kButtonName);
    if (_frame == nullptr || sizer == nullptr) {
        engine::EngineLog::log("pop box: no frame %s or button %s", kFrameName, kButtonName);
        // The frame has no parent at this point, so the box must not keep a pointer to it.
        _frame = nullptr;
        return false;
    }
    _frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    const float frameWidth = _frame->getContentSize().width;
    const engine::Size button = sizer->getContentSize();
    const int count = static_cast<int>(_items.size());
    // The height is one button height per entry: three entries with buttons 50 high give a frame
    // 150 high, and an empty list gives height 0.
    _frame->setPreferredSize(engine::Size(float(static_cast<int>(frameWidth)),
                                          float(static_cast<int>(float(count) * button.height))));
    addChild(_frame);

    // The tag is the entry's index, and y is counted from the bottom. With three buttons 50 high,
    // entry 2 sits at y 0 and entry 0 at y 100. A frame 200 wide with buttons 160 wide puts them
    // at x 20.
    for (int i = count - 1; i >= 0; --i) {
        engine::ControlButton* entry = entryButton(_items[size_t(i)]);
        if (entry == nullptr) {
            continue;
        }
        entry->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, unsigned) { pressCallBack(sender); },
            engine::Control::TOUCH_DOWN);
        entry->setPosition((frameWidth - button.width) * 0.5f, float(count - 1 - i) * button.height);
        entry->setTag(i);
        addChild(entry);
    }
    // Stored last, once every step that can fail has passed.
    _callback = std::move(callback);
    return true;
}

void CCMenuPopBox::report(int index) {
    // The index goes in first because the callback receives only the box and reads the choice from
    // it. No caller of `report` touches a member afterwards, so the callback may end in the owner
    // removing the box.
    setSelIndex(index);
    if (_callback) {
        _callback(this);
    }
}

void CCMenuPopBox::pressCallBack(engine::Ref* sender) {
    // The cast also turns a null sender into an early return.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    engine::EngineLog::log("tag is %d", node->getTag());
    report(node->getTag());
}

void CCMenuPopBox::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    engine::EngineLog::log("index :%d", index);
    report(index);
}

// Builds a new cell on each request and returns an empty one for an index past the entries. The
// button carries ENTRY_TAG instead of its index and gets no press action; the index comes from the
// cell in `tableCellTouched`.
engine::TableViewCell* CCMenuPopBox::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx) {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (idx < _items.size()) {
        if (engine::ControlButton* button = entryButton(_items[idx])) {
            button->setTag(ENTRY_TAG);
            cell->addChild(button);
        }
    }
    return cell;
}

engine::Node* CCMenuPopBox::delSprite(const std::string& item) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(item);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setTag(ENTRY_TAG);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(_frame->getPreferredSize().width * 0.5f, 0.0f);
    return sprite;
}

engine::Node* CCMenuPopBox::delTTF(const std::string& item) {
    engine::LabelTTF* label = engine::LabelTTF::create(item, kFont, kFontSize);
    label->setTag(ENTRY_TAG);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    label->setPosition(_frame->getPreferredSize().width * 0.5f, 0.0f);
    return label;
}

void CCMenuPopBox::registerWithTouchDispatcher() {
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CCMenuPopBox::ccTouchBegan(engine::Touch* touch) {
    // A hidden box would otherwise claim every touch of the screen.
    if (_frame == nullptr || !hasVisibleParents()) {
        return false;
    }
    // The touch is moved into the box's own space, where the frame's position is given. With a
    // frame of 200 by 150 at the origin, (100, 160) reports -1 and is claimed, while (10, 75),
    // beside a button, is declined and reports nothing here.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = _frame->getPreferredSize();
    const engine::Rect frame(float(static_cast<int>(_frame->getPosition().x)),
                             float(static_cast<int>(_frame->getPosition().y)), size.width, size.height);
    if (frame.containsPoint(point)) {
        return false;
    }
    report(-1);
    return true;
}
