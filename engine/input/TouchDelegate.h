#pragma once
// The four handlers of a targeted touch. Every node has them (the game's
// routing hands touches from node to node); the touch dispatcher calls them
// on the delegates registered with it. A delegate claims a touch by answering
// true to `ccTouchBegan` and then hears its moves and its end or cancel.
namespace engine {

class Touch;

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch*) { return false; }
    virtual void ccTouchMoved(Touch*) {}
    virtual void ccTouchEnded(Touch*) {}
    virtual void ccTouchCancelled(Touch*) {}
};

}  // namespace engine
