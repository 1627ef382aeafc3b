/*
 * Builds both faces and two ready-made action sequences once, then replays them for every turn.
 * openCard and closeCard differ only in which face they pass to run() as showing and which as
 * hiding. Both sequences last the full duration and change over at its middle.
 */
#include "CardSprite.h"

#include <cmath>

#include "PanelBinding.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace {

// The orbit of the card's face about its vertical axis, z angle `from` to
// `from + delta` (degrees): the face is as wide as the cosine of the angle.
class OrbitTurn : public engine::ActionInterval {
  public:
    static OrbitTurn* create(float duration, float from, float delta) {
        auto* turn = new OrbitTurn(duration, from, delta);
        turn->autorelease();
        return turn;
    }
    void update(float t) override {
        if (engine::Node* face = getTarget()) {
            // From 270 by 90 degrees the width goes from 0 at t = 0 through about 0.71 at t = 0.5
            // to 1 at t = 1. The absolute value keeps the face from being mirrored. The result
            // replaces the node's x scale, so a scale set on a face does not survive a turn.
            const double radians = (_from + _delta * t) * 3.14159265358979323846 / 180.0;
            face->setScaleX(static_cast<float>(std::fabs(std::cos(radians))));
        }
    }
    OrbitTurn* copy() const override { return create(m_duration, _from, _delta); }
    // Starts where the forward turn ends: 270 by +90 becomes 360 by -90.
    OrbitTurn* reverse() const override { return create(m_duration, _from + _delta, -_delta); }

  private:
    OrbitTurn(float duration, float from, float delta)
        : ActionInterval(duration), _from(from), _delta(delta) {}
    float _from;
    float _delta;
};

}  // namespace

CardSprite* CardSprite::create(const std::string& front, const std::string& back, float duration) {
    auto* card = new CardSprite();
    // A failed init, which a missing back picture causes as well as a missing front, deletes the
    // card directly because it is not yet autoreleased.
    if (!card->init(front, back, duration)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CardSprite::~CardSprite() {
    ui::releaseRetained(_showAction);
    ui::releaseRetained(_hideAction);
}

bool CardSprite::init(const std::string& front, const std::string& back, float duration) {
    if (!initWithFile(front)) {
        return false;
    }
    _front = engine::Sprite::create(front);
    _back = engine::Sprite::create(back);
    if (_front == nullptr || _back == nullptr) {
        return false;
    }
    _front->setPosition(0.0f, 0.0f);
    // Only the front is hidden, so a new card lies with its back showing.
    _front->setVisible(false);
    _front->setTag(kFrontTag);
    addChild(_front);
    _back->setPosition(0.0f, 0.0f);
    _back->setTag(kBackTag);
    addChild(_back);
    // With a duration of 0.6 the hiding face narrows for 0.3 and vanishes edge-on, just as the
    // showing face ends its 0.3 wait and starts to widen.
    const float half = duration * 0.5f;
    engine::FiniteTimeAction* show = engine::Sequence::create(
        {engine::DelayTime::create(half), engine::Show::create(), OrbitTurn::create(half, 270.0f, 90.0f)});
    engine::FiniteTimeAction* hide = engine::Sequence::create(
        {OrbitTurn::create(half, 0.0f, 90.0f), engine::Hide::create(), engine::DelayTime::create(half)});
    ui::setRetained(_showAction, show);
    ui::setRetained(_hideAction, hide);
    return true;
}

void CardSprite::run(engine::Sprite* showing, engine::Sprite* hiding) {
    if (_front == nullptr || _back == nullptr) {
        return;
    }
    // The two retained sequences are shared by both faces. Closing during an opening moves
    // _showAction from front to back, so it must be stopped on the old face before it runs on the
    // new one.
    _front->stopAllActions();
    _back->stopAllActions();
    showing->runAction(_showAction);
    hiding->runAction(_hideAction);
}

void CardSprite::openCard() {
    run(_front, _back);
}

void CardSprite::closeCard() {
    run(_back, _front);
}
