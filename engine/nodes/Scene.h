#pragma once
// The root of a screen: what the director runs. It takes the window's size.
#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
