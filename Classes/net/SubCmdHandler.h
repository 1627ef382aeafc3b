#pragma once
// Base of every command handler class: `init` registers the class's callbacks
// with the connection's dispatchers.
class SubCmdHandler {
  public:
    virtual ~SubCmdHandler() = default;
    virtual void init() = 0;
};
