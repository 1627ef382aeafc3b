#pragma once
// A sprite button that answers touches only where its picture is not
// transparent (the city's buildings, the siege map's points). The node is
// rendered once into an RGBA image, kept for the hit test until the normal
// picture changes. A touch that lands on an opaque pixel highlights it (the
// touch picture, or the normal one enlarged to 1.05 and brightened), tells
// the delegate it began, and, lifted without moving more than 15 points
// either way, tells the delegate it was tapped. Disabled, it takes touches
// and does nothing with them. With a pass-through node, touches on opaque
// pixels go to that node instead. Touches reach it through the scene's
// node routing. Main thread only.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class CCExtSpriteDelegate {
  public:
    virtual ~CCExtSpriteDelegate() = default;
    virtual void ExtSpriteTouchBegin(int /*id*/) {}
    virtual void ExtSpriteTouched(int id) = 0;
};

class CCExtSprite : public engine::Node {
  public:
    // A move further than this in x or in y is no tap.
    static constexpr float kTapSlop = 15.0f;
    static constexpr float kPressedScale = 1.05f;
    static constexpr float kPressedLight = 0.2f;

    // A new, autoreleased sprite showing the frame, with that id; null when
    // the frame is missing.
    static CCExtSprite* create(const std::string& frameName, int id);
    ~CCExtSprite() override;
    bool initWithSpFrame(const std::string& frameName, int id);

    // Shows that frame (the hit test follows it); a frame that is missing
    // leaves the picture and queues a toast naming it.
    void setNormalSprite(const std::string& frameName);
    // Replaces the highlight picture (hidden while idle).
    void setTouchSprite(const std::string& frameName);
    void setBtnEnable(bool enabled) { _enabled = enabled; }
    void setDelegate(CCExtSpriteDelegate* delegate) { _delegate = delegate; }
    void setZovTouchDelegate(engine::Node* node) { _passThrough = node; }

    // The node's bounds and an opaque pixel of its picture.
    bool isTouchInside(engine::Touch* touch) override;
    // Its own pictures never take a touch (they are plain sprites without
    // children), so only other children are searched.
    engine::Node* getTouchedChild(engine::Touch* touch) override;
    // Renders the node once for the hit test.
    void cacheImageAlphaInfo();

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    // The pass-through node for a touch on an opaque pixel, else this node.
    engine::Node* getTouchTarget(engine::Touch* touch) override;

  protected:
    CCExtSprite() = default;

  private:
    // Whether a child is one of the sprite's own pictures as made here.
    bool isOwnPicture(const engine::Node* child) const;
    void showPressed();
    void showNormal();
    void dropAlphaImage();

    engine::Image* _alphaImage = nullptr;      // owned
    engine::Sprite* _normalSprite = nullptr;   // a child
    engine::Sprite* _touchSprite = nullptr;    // a child, or null
    CCExtSpriteDelegate* _delegate = nullptr;  // not owned
    int _id = 0;
    bool _moved = false;
    bool _imageCached = false;
    bool _enabled = true;
    bool _ignored = true;
    engine::Vec2 _touchStart;              // view coordinates
    engine::Node* _passThrough = nullptr;  // not owned
};
