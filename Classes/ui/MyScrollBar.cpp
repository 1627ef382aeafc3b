/*
 * Draws a scroll indicator by stretching two pictures to lengths worked out from the view and
 * content sizes. updateScrollBarLength has to run before scroll, which turns an offset into travel
 * from the lengths stored there and the owner's maximum offset.
 */
#include "MyScrollBar.h"

#include "engine/actions/MoveBy.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kTrackPictureHeight = 17.0f;
constexpr float kBarPictureHeight = 29.0f;
constexpr float kScrollSeconds = 0.1f;

// The top-centre anchor makes y scaling stretch the picture downwards from the origin. The extra
// retain is paired with the release in the destructor.
engine::Sprite* hangingSprite(const char* frame, engine::Node* parent) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        sprite->retain();
        sprite->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        sprite->setPosition(0.0f, 0.0f);
        parent->addChild(sprite);
    }
    return sprite;
}

}  // namespace

MyScrollBar::~MyScrollBar() {
    if (_track != nullptr) {
        _track->release();
    }
    if (_bar != nullptr) {
        _bar->release();
    }
}

bool MyScrollBar::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    initScrollBar();
    return true;
}

void MyScrollBar::initScrollBar() {
    _track = hangingSprite("jiugong_gundongcao.png", this);
    _bar = hangingSprite("jiugong_gundongtiao.png", this);
}

void MyScrollBar::updateScrollBarLength(int viewLength, int contentLength) {
    // Leaves before the division by the content length below; the stored lengths keep their last
    // values.
    if (contentLength <= 0) {
        for (engine::Sprite* sprite : {_track, _bar}) {
            if (sprite != nullptr) {
                sprite->setVisible(false);
            }
        }
        return;
    }
    const float view = static_cast<float>(viewLength);
    const float content = static_cast<float>(contentLength);
    const bool shown = viewLength < contentLength;
    if (_track != nullptr) {
        _track->setScaleY(view / kTrackPictureHeight);
        _track->setVisible(shown);
    }
    if (_bar != nullptr) {
        // A view of 290 over a content of 580 gives a bar 145 tall, so a scale of 5.
        _bar->setScaleY(view / content * view / kBarPictureHeight);
        _bar->setVisible(shown);
    }
    _trackLength = view;
    _barLength = view * view / content;
}

void MyScrollBar::scroll(float offset) {
    if (_bar == nullptr || _maxOffset == 0.0f) {
        return;
    }
    // The offset is a change, not a position, since MoveBy adds to where the bar is. With a track
    // of 290, a bar of 145 and a maximum of 290, an offset of 29 moves it 14.5.
    const float distance = offset / _maxOffset * (_trackLength - _barLength);
    _bar->runAction(engine::MoveBy::create(kScrollSeconds, engine::Vec2(0.0f, distance)));
}
