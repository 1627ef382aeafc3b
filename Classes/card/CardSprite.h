#pragma once
// A two-faced card that turns between its front (child tag 1) and its back
// (tag 2): opening hides the back with a quarter turn and then shows the
// front with the next quarter, closing the other way. The turn is an orbit
// about the card's vertical axis, drawn as the face's width shrinking to the
// edge and growing back. Main thread.
#include <string>

#include "engine/sprites/Sprite.h"

namespace engine {
class FiniteTimeAction;
}

class CardSprite : public engine::Sprite {
  public:
    static constexpr int kFrontTag = 1;
    static constexpr int kBackTag = 2;

    // Autoreleased; null when the front picture cannot be read.
    static CardSprite* create(const std::string& front, const std::string& back, float duration);
    ~CardSprite() override;

    using engine::Sprite::init;
    bool init(const std::string& front, const std::string& back, float duration);
    // The front shows, the back hides.
    void openCard();
    // The back shows, the front hides.
    void closeCard();

    engine::Sprite* getFront() const { return _front; }
    engine::Sprite* getBack() const { return _back; }

  private:
    CardSprite() = default;
    void run(engine::Sprite* showing, engine::Sprite* hiding);

    engine::Sprite* _front = nullptr;                 // a child
    engine::Sprite* _back = nullptr;                  // a child
    engine::FiniteTimeAction* _showAction = nullptr;  // retained
    engine::FiniteTimeAction* _hideAction = nullptr;  // retained
};
