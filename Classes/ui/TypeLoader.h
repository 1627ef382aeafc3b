#pragma once
// The node loader of every class that layout files name and that the game
// builds itself (panels, animation nodes): the engine's plain node loader plus
// the class type name it builds, under which registries hand it to the layout
// reader. The base answers an empty name.
#include <string>

#include "engine/layout/NodeLoader.h"

class TypeLoader : public engine::NodeLoader {
  public:
    virtual std::string getClassTypename() const { return std::string(); }

  protected:
    TypeLoader() = default;
};

// The create-init-autorelease factory of a node class: a failed init deletes
// the object and answers null, leaving nothing in the pool.
#define ZOV_CREATE(Class)            \
    static Class* create() {         \
        Class* object = new Class(); \
        if (!object->init()) {       \
            delete object;           \
            return nullptr;          \
        }                            \
        object->autorelease();       \
        return object;               \
    }
