#pragma once
// The protobuf dispatcher: message type -> owned callback. A received message is
// found by its full type name, parsed into a message of its generated type and
// handed to the callback, which must not keep it past the call.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Callbacks.h"
#include "Trace.h"

namespace Zov {

template <class Context>
class ProtoDispatcherBase : private Noncopyable {
  public:
    explicit ProtoDispatcherBase(std::string name) : _name(std::move(name)) {}
    virtual ~ProtoDispatcherBase() = default;

    const std::string& name() const { return _name; }
    bool has(std::string_view typeName) const { return _table.find(typeName) != _table.end(); }
    size_t size() const { return _table.size(); }
    // Every type with a handler, by full name in name order.
    std::vector<std::string> typeNames() const {
        std::vector<std::string> names;
        names.reserve(_table.size());
        for (const auto& entry : _table) {
            names.push_back(entry.first);
        }
        return names;
    }

    // Enters a callback for a message type, replacing (and releasing) an earlier one.
    void reg(const google::protobuf::Descriptor* descriptor, const google::protobuf::Message* prototype,
             std::unique_ptr<ProtobufCallback<Context>> callback) {
        _table[std::string(descriptor->full_name())] =
            Entry{descriptor, prototype, std::move(callback), nullptr};
    }

    // Delivers one message; true when a handler received it. The table is keyed by
    // the descriptor's full name, so a name that names no message type, or a type
    // without a handler, finds nothing.
    bool dispatch(const char* typeName, const void* bytes, int length, Context* context) {
        if (typeName == nullptr || length < 0 || (bytes == nullptr && length > 0)) {
            return false;
        }
        auto it = _table.find(std::string_view(typeName));
        if (it == _table.end()) {
            TRACE("%s: no handler for message type %s", _name.c_str(), typeName);
            return false;
        }
        // The entry's message of the last dispatch is parsed over (parsing
        // clears it first) rather than allocated anew; a handler that
        // dispatches the same type again meanwhile gets a message of its own.
        std::unique_ptr<google::protobuf::Message> message = std::move(it->second.spare);
        if (!message) {
            message.reset(it->second.prototype->New());
        }
        if (!message) {
            return false;
        }
        if (!message->ParseFromArray(bytes, length)) {
            TRACE("%s: message of type %s (%d bytes) does not parse", _name.c_str(), typeName, length);
            return false;
        }
        it->second.callback->exec(context, message.get());
        // Entries are replaced but never removed, so the node is still there;
        // a replacement is keyed by the same full name, so the same type.
        it->second.spare = std::move(message);
        return true;
    }

  private:
    struct Entry {
        const google::protobuf::Descriptor* descriptor = nullptr;
        const google::protobuf::Message* prototype = nullptr;
        std::unique_ptr<ProtobufCallback<Context>> callback;
        std::unique_ptr<google::protobuf::Message> spare;  // parsed into by the next dispatch
    };
    std::string _name;
    std::map<std::string, Entry, std::less<>> _table;  // looked up by name without a copy
};

template <class Context>
class ProtoDispatcher : public ProtoDispatcherBase<Context> {
  public:
    using ProtoDispatcherBase<Context>::ProtoDispatcherBase;

    template <class T>
    void func_reg(typename ProtoMessageCallback<T, Context>::Function fn) {
        this->reg(T::descriptor(), &T::default_instance(),
                  std::make_unique<ProtoMessageCallback<T, Context>>(std::move(fn)));
    }
    template <class T, class H>
    void func_reg(H* handler, void (H::*member)(const T&)) {
        func_reg<T>([handler, member](const T& message) { (handler->*member)(message); });
    }
};

}  // namespace Zov
