#pragma once
// The test layer of the scene "HelloWorld": it shows nothing and swallows
// every touch, noting "ssss" in the log for each.
#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

class HelloWorld : public engine::Layer {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static HelloWorld* create();
    // A new scene holding one layer.
    static engine::Scene* scene();
    // Adds nothing.
    bool init() override { return true; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch*) override {}
    void ccTouchEnded(engine::Touch*) override {}
    void ccTouchCancelled(engine::Touch*) override {}

    // Ends the director; no control is bound to it.
    void menuCloseCallback(engine::Ref* sender);
    void pathTest() {}

  protected:
    HelloWorld() = default;
};
