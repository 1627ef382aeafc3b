#pragma once
// The views of the objects that lie on battle tiles: blocks (BlockObject) and
// flag stones (FlagStoneObject). `BaseObject` carries a unit id; a
// `SceneObject` is a layer of the battle map that can appear and go, which
// the base does by doing nothing.
#include <cstdint>

#include "engine/nodes/Layer.h"

class BaseObject {
  public:
    virtual ~BaseObject() = default;
    virtual uint32_t getUID() const { return _uid; }
    virtual void setUID(uint32_t uid) { _uid = uid; }

  private:
    uint32_t _uid = 0;
};

class SceneObject : public BaseObject, public engine::Layer {
  public:
    virtual void objectAppear() {}
    virtual void objectDisAppear() {}

  protected:
    SceneObject() = default;
};
