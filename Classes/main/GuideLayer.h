#pragma once
// The tutorial's guide layer: every scene holds two (ZovScene). A script puts
// mask nodes into it, the areas where the player may touch; they live in one
// container node that stays a child of the layer for the layer's whole life,
// so clearing the layer's children keeps them. The scene's touch routing asks
// the layer whether a touch falls inside a mask.
#include "engine/nodes/Layer.h"

class GuideLayer : public engine::Layer {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static GuideLayer* create();

    // Makes the mask container, then the layer itself.
    bool init() override;
    // The node becomes a mask (a child of the container).
    void addMask(engine::Node* node);
    // Every mask goes; the container stays.
    void removeMask();
    // Removes every child but the mask container, whose masks survive.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Inside any mask's bounding box, in the layer's own space; false without
    // a parent or a mask. The layer's own rectangle does not count: it covers
    // the window.
    bool isTouchInside(engine::Touch* touch) override;
    // The script's handler sees every touch first and passes it on: it is
    // always single-touch, of the most urgent priority and not swallowing,
    // whatever the caller asks.
    void registerScriptTouchHandler(int handler, bool multiTouch = false, int priority = 0,
                                    bool swallowsTouches = false) override;
    // Null before init.
    engine::Node* getMaskContainer() const { return _masks; }

  protected:
    GuideLayer() = default;

  private:
    engine::Node* _masks = nullptr;  // held as a child
};
