#pragma once
// The binary dispatcher: command id -> owned callback. Each entry remembers the
// least length of its record, checked before the callback runs, so a command
// shorter than its record is dropped (traced) instead of being read out of bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Callbacks.h"
#include "Trace.h"

namespace Zov {

template <class Context>
class DispatcherBase : private Noncopyable {
  public:
    explicit DispatcherBase(std::string name) : _name(std::move(name)) {}
    virtual ~DispatcherBase() = default;

    const std::string& name() const { return _name; }
    bool has(uint32_t id) const { return _table.count(id) != 0; }
    size_t size() const { return _table.size(); }
    // The least length registered for an id; 0 when none is registered.
    uint32_t minSize(uint32_t id) const {
        auto it = _table.find(id);
        return it == _table.end() ? 0 : it->second.minSize;
    }

    // Enters a callback, replacing (and releasing) one already there.
    void reg(uint32_t id, uint32_t minSize, std::unique_ptr<MessageCallback<Context>> callback) {
        _table[id] = Entry{minSize, std::move(callback)};
    }

    enum class Result { NotFound, TooShort, Handled, Refused };

    // Runs the callback of the command's id. NotFound: no entry; TooShort: the
    // command is shorter than its record; otherwise the callback's answer.
    Result dispatch(Context* context, const Cmd::NullCmd* cmd, uint32_t length) {
        auto it = _table.find(cmd->id());
        if (it == _table.end()) {
            return Result::NotFound;
        }
        if (length < it->second.minSize) {
            TRACE("%s: command %u of %u bytes is shorter than its %u-byte record", _name.c_str(), cmd->id(),
                  length, it->second.minSize);
            return Result::TooShort;
        }
        return it->second.callback->exec(context, cmd, length) ? Result::Handled : Result::Refused;
    }

  private:
    struct Entry {
        uint32_t minSize = 0;
        std::unique_ptr<MessageCallback<Context>> callback;
    };
    std::string _name;
    std::unordered_map<uint32_t, Entry> _table;
};

template <class Context>
class Dispatcher : public DispatcherBase<Context> {
  public:
    using DispatcherBase<Context>::DispatcherBase;

    // Registers a handler of record type T under T::ID; the later registration wins.
    template <class T>
    void func_reg(typename CmdCallback<T, Context>::Function fn) {
        static_assert(Cmd::MinSize<T>::value >= sizeof(T), "the least length covers the record's fields");
        this->reg(T::ID, Cmd::MinSize<T>::value, std::make_unique<CmdCallback<T, Context>>(std::move(fn)));
    }
    // The same for a member operation of a handler object.
    template <class T, class H>
    void func_reg(H* handler, bool (H::*member)(const T*, uint32_t)) {
        func_reg<T>(
            [handler, member](const T* cmd, uint32_t length) { return (handler->*member)(cmd, length); });
    }
};

}  // namespace Zov
