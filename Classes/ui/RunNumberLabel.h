#pragma once
// The counting number label of layout files (class name "RunNumberLabel"). Least
// form: a plain node; its counting and its two label kinds grow with the small
// display widgets.
#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"

class RunNumberLabel : public engine::Node {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static RunNumberLabel* create();

  protected:
    RunNumberLabel() = default;
};

// Builds RunNumberLabel nodes for the layout reader.
class RunNumberLabelLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static RunNumberLabelLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
