/*
 * Builds a bar from two sprites and turns scroll figures into the thumb's scale and position. Both
 * create forms end in initWithSprites, which sizes the control, and update later works from that
 * height. The bar holds its own reference to each sprite besides the one it has as parent, and the
 * destructor gives these back.
 */
#include "CCControlScrollbar.h"

#include "engine/sprites/Sprite.h"

CCControlScrollbar::~CCControlScrollbar() {
    if (_background != nullptr) {
        _background->release();
    }
    if (_thumb != nullptr) {
        _thumb->release();
    }
}

CCControlScrollbar* CCControlScrollbar::create(engine::Sprite* background, engine::Sprite* thumb) {
    if (background == nullptr || thumb == nullptr) {
        return nullptr;
    }
    auto* bar = new CCControlScrollbar();
    if (!bar->initWithSprites(background, thumb)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CCControlScrollbar* CCControlScrollbar::createWithFile(const std::string& backgroundFile,
                                                       const std::string& thumbFile) {
    return create(engine::Sprite::create(backgroundFile), engine::Sprite::create(thumbFile));
}

bool CCControlScrollbar::initWithSprites(engine::Sprite* background, engine::Sprite* thumb) {
    if (background == nullptr || thumb == nullptr || !Control::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setBackgroundSprite(background);
    setThumbSprite(thumb);
    // The union is taken before the sprites are moved, so it depends on where they stand on entry.
    // Centred on one point, a 10 x 200 background and a 14 x 40 thumb give a control of 14 x 200.
    const engine::Rect bounds = background->boundingBox().unionWithRect(thumb->boundingBox());
    setContentSize(bounds.size);
    const engine::Size size = getContentSize();
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(background);
    thumb->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    thumb->setPosition(size.width * 0.5f, 0.0f);
    addChild(thumb);
    return true;
}

// With height 100, a thumb 20 high, visible 50 and total 200, the scale is 0.25 * 100 / 20 = 1.25,
// so the thumb is 25 high. Offset 0 puts it at the bottom and offset -150 at y 75, its top level
// with the bar's: offsets run from visible - total up to 0.
void CCControlScrollbar::update(int visible, int total, int offset) {
    if (!isVisible()) {
        return;
    }
    if (visible >= total || total <= 0) {
        setVisible(false);
        return;
    }
    if (_thumb == nullptr) {
        return;
    }
    const float height = getContentSize().height;
    const float thumbHeight = _thumb->getContentSize().height;
    if (thumbHeight > 0.0f) {
        _thumb->setScaleY(static_cast<float>(visible) / static_cast<float>(total) * height / thumbHeight);
    }
    _thumb->setPosition(_thumb->getPosition().x,
                        -static_cast<float>(offset) / static_cast<float>(total) * height);
}

// Retaining before releasing keeps the sprite alive when the one already held is passed again.
void CCControlScrollbar::setBackgroundSprite(engine::Sprite* sprite) {
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (_background != nullptr) {
        _background->release();
    }
    _background = sprite;
}

void CCControlScrollbar::setThumbSprite(engine::Sprite* sprite) {
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (_thumb != nullptr) {
        _thumb->release();
    }
    _thumb = sprite;
}
