#pragma once
// The test layer of the scene "HelloWorld". Least form: an empty layer; the
// test buttons grow with the test scenes.
#include "engine/nodes/Layer.h"

class HelloWorld : public engine::Layer {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static HelloWorld* create();

  protected:
    HelloWorld() = default;
};
