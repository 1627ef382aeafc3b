#pragma once
// The check box of layout files (class name "CCCheckBox"). Least form: a plain node;
// its checked state, pictures and callback grow with the small controls.
#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"

class CCCheckBox : public engine::Node {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static CCCheckBox* create();

  protected:
    CCCheckBox() = default;
};

// Builds CCCheckBox nodes for the layout reader.
class CCCheckBoxLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static CCCheckBoxLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
