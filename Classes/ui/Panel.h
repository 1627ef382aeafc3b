#pragma once
// Base of every screen panel. A panel class names itself with a static
// `msClassTypeName` and answers it from `getTypeName`, so the registry's typed
// lookup can confirm that the panel registered under a name is of the class
// the caller expects.
//
// Least form: a sized layer with its type name and creation hook; layout
// files, animation managers and touch handling grow with the UI framework.
#include <string>

#include "engine/nodes/Layer.h"

class Panel : public engine::Layer {
  public:
    virtual const char* getTypeName() const = 0;
    // Run once after the panel has been built.
    virtual void onCreate() {}
};

// Declares the type name of a panel class.
#define ZOV_PANEL_TYPE(Class)                              \
  public:                                                  \
    static constexpr const char* msClassTypeName = #Class; \
    const char* getTypeName() const override {             \
        return msClassTypeName;                            \
    }
