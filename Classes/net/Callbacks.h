#pragma once
// Callbacks held by the dispatchers: a binary command viewed as its record type,
// or a parsed protobuf message viewed as its concrete type.
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>

#include "Noncopyable.h"
#include "NullCmd.h"

namespace Zov {

// Fills the context parameter of every callback; always passed as null.
class NullType {};

template <class Context>
class MessageCallback : private Noncopyable {
  public:
    virtual ~MessageCallback() = default;
    virtual bool exec(Context* context, const Cmd::NullCmd* cmd, uint32_t length) = 0;
};

template <class T, class Context>
class CmdCallback : public MessageCallback<Context> {
  public:
    using Function = std::function<bool(const T*, uint32_t)>;
    explicit CmdCallback(Function fn) : _fn(std::move(fn)) {}

    bool exec(Context* /*context*/, const Cmd::NullCmd* cmd, uint32_t length) override {
        if (cmd == nullptr || !_fn) {
            return false;
        }
        return _fn(static_cast<const T*>(cmd), length);
    }

  private:
    Function _fn;
};

template <class Context>
class ProtobufCallback : private Noncopyable {
  public:
    virtual ~ProtobufCallback() = default;
    virtual void exec(Context* context, google::protobuf::Message* message) = 0;
};

template <class T, class Context>
class ProtoMessageCallback : public ProtobufCallback<Context> {
  public:
    using Function = std::function<void(const T&)>;
    explicit ProtoMessageCallback(Function fn) : _fn(std::move(fn)) {}

    void exec(Context* /*context*/, google::protobuf::Message* message) override {
        if (message == nullptr || !_fn) {
            return;
        }
        _fn(*static_cast<T*>(message));
    }

  private:
    Function _fn;
};

}  // namespace Zov
