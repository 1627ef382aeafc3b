#pragma once
// A full-window container node: the usual parent of a screen's panels. Touch
// handling is added by the input layer later; here it is a sized node.
#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace engine
