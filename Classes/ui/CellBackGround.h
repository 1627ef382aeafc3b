#pragma once
// The background of a list cell that looks pressed while it is touched: a
// normal and a pressed picture from image files, swapped on touch-down and
// back on touch-up. While on stage it takes targeted touches at priority
// 100 and swallows every touch that reaches it. Main thread only.
#include <string>

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

class CellBackGround : public engine::Node {
  public:
    static constexpr int kTouchPriority = 100;

    // A new, autoreleased background; a file that cannot be read leaves its
    // picture out (the size is the normal picture's).
    static CellBackGround* create(const std::string& normalFile, const std::string& pressedFile);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

  protected:
    CellBackGround() = default;

  private:
    void showPressed(bool pressed);

    engine::Sprite* _normal = nullptr;   // a child, or null
    engine::Sprite* _pressed = nullptr;  // a child, or null
};
