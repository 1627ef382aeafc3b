#pragma once
// Where the battle rules hand the records of what the presentation must show.
// The battle holds one sink; the view's action queue implements it, a test
// implements it with a recorder. A sink takes ownership of every record,
// whether it keeps it or not.
#include <memory>

class BaseActionCmd;

class ActionSink {
  public:
    virtual ~ActionSink() = default;
    virtual void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) = 0;
};
