#pragma once
// A full-window container node: the usual parent of a screen's panels. With
// touches enabled it registers itself with the touch dispatcher as a targeted
// delegate (priority 0 and not swallowing unless set otherwise) while it is on
// the running scene.
#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Takes effect at once when registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Called while touches are enabled and the layer enters; overriders
    // register with the dispatcher as they please.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

  protected:
    Layer() = default;

  private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = false;
};

}  // namespace engine
