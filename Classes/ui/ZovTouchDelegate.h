#pragma once
// A touch pass-through for nested layers: a touch that begins is offered down
// the root node's tree, topmost child first, and the first child that takes
// it is recorded (menus in one list, other nodes in another); its moves, end
// and cancel then go to the recorded nodes, menus first. A node class that
// nests its own pass-through derives from this class as well and is offered
// touches through it. Recorded nodes are retained until the touch ends or is
// cancelled, so one removed from the tree meanwhile is still safe to call.
// Main thread only.
#include <vector>

namespace engine {
class Node;
class Touch;
}  // namespace engine

class ZovTouchDelegate {
  public:
    ZovTouchDelegate() = default;
    explicit ZovTouchDelegate(engine::Node* root) : _root(root) {}
    virtual ~ZovTouchDelegate();
    ZovTouchDelegate(const ZovTouchDelegate&) = delete;
    ZovTouchDelegate& operator=(const ZovTouchDelegate&) = delete;

    // The tree whose touches are passed on (not owned).
    void setRootNode(engine::Node* root) { _root = root; }
    engine::Node* getRootNode() const { return _root; }

    // Offers the touch to the root's tree; true when something took it.
    virtual bool ZovTouchBegan(engine::Touch* touch);
    virtual void ZovTouchMoved(engine::Touch* touch);
    virtual void ZovTouchEnded(engine::Touch* touch);
    virtual void ZovTouchCancelled(engine::Touch* touch);

    // False for a missing or hidden node and for a touch outside a node that
    // has an area; otherwise the node's visible children, topmost first: a nested
    // pass-through through its ZovTouchBegan, a layer through its own
    // touch-began handler and then this walk, any other node through this
    // walk. The first child that takes the touch is recorded and ends the
    // walk. Answers whether anything is recorded.
    bool passMessage(engine::Node* node, engine::Touch* touch);

    const std::vector<engine::Node*>& getRecordedMenus() const { return _menus; }
    const std::vector<engine::Node*>& getRecordedNodes() const { return _nodes; }

  private:
    // The touch to one recorded node: a nested pass-through through its own
    // operation, any other node through its touch handler.
    enum class Phase { Moved, Ended, Cancelled };
    static void forward(engine::Node* node, engine::Touch* touch, Phase phase);
    void forwardAll(engine::Touch* touch, Phase phase);
    void clear();

    engine::Node* _root = nullptr;      // not owned
    std::vector<engine::Node*> _menus;  // retained until the end or cancel
    std::vector<engine::Node*> _nodes;  // retained until the end or cancel
};
