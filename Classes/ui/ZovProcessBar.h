#pragma once
// The value bar of layout files (class name "ZovProcessBar"). Least form: a plain
// node; its pictures, value text and animated changes grow with the progress bars.
#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"

class ZovProcessBar : public engine::Node {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static ZovProcessBar* create();

  protected:
    ZovProcessBar() = default;
};

// Builds ZovProcessBar nodes for the layout reader.
class ZovProcessBarLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static ZovProcessBarLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
