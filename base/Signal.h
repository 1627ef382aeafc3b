#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zov {

namespace detail {

// What a connection needs of its signal, whatever the signal's arguments.
class SignalCore {
  public:
    virtual ~SignalCore() = default;
    virtual void disconnect(std::uint64_t id) = 0;
    virtual bool connected(std::uint64_t id) const = 0;
};

}  // namespace detail

// The handle connect() returns. It disconnects its slot when it is destroyed or
// reassigned, so a panel that keeps its connections as members drops them when
// it goes away. Outliving the signal is harmless: the handle then does nothing.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    ~Connection() { disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _core(std::move(other._core)), _id(other._id) { other._id = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }

    void disconnect() {
        if (auto core = _core.lock()) {
            core->disconnect(_id);
        }
        _core.reset();
        _id = 0;
    }

    bool connected() const {
        auto core = _core.lock();
        return core && core->connected(_id);
    }

  private:
    std::weak_ptr<detail::SignalCore> _core;
    std::uint64_t _id = 0;
};

// A typed change notice: a store emits it, whoever cares connects. Slots run
// in ascending order, connection order among equals (the default order is 0).
// A slot may connect, disconnect itself or any other slot, or emit again while
// it is being called: a slot disconnected during an emit is not called after
// that point, and a slot connected during an emit is first called by the next
// one. Main thread only, like the stores that own the signals.
template <class... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() : _core(std::make_shared<Core>()) {}
    ~Signal() { _core->clear(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Slot slot) { return connect(0, std::move(slot)); }

    [[nodiscard]] Connection connect(int order, Slot slot) {
        const std::uint64_t id = _core->add(order, std::move(slot));
        return Connection(_core, id);
    }

    void emit(const Args&... args) const {
        // The core and each entry are held for the whole call, so a slot that
        // destroys the signal's owner or its own connection does not pull them
        // out from under the loop.
        std::shared_ptr<Core> core = _core;
        std::vector<std::shared_ptr<Entry>> entries = core->_entries;
        ++core->_emitting;
        for (const auto& entry : entries) {
            if (entry->_live) {
                entry->_slot(args...);
            }
        }
        --core->_emitting;
        core->sweep();
    }
    void operator()(const Args&... args) const { emit(args...); }

    std::size_t size() const {
        std::size_t live = 0;
        for (const auto& entry : _core->_entries) {
            live += entry->_live ? 1 : 0;
        }
        return live;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        std::uint64_t _id = 0;
        int _order = 0;
        Slot _slot;
        bool _live = true;
    };

    struct Core : detail::SignalCore {
        std::vector<std::shared_ptr<Entry>> _entries;
        std::uint64_t _nextId = 1;
        int _emitting = 0;

        std::uint64_t add(int order, Slot slot) {
            const std::uint64_t id = _nextId++;
            auto entry = std::make_shared<Entry>();
            entry->_id = id;
            entry->_order = order;
            entry->_slot = std::move(slot);
            auto at = _entries.begin();
            while (at != _entries.end() && (*at)->_order <= order) {
                ++at;
            }
            _entries.insert(at, std::move(entry));
            return id;
        }

        void disconnect(std::uint64_t id) override {
            for (const auto& entry : _entries) {
                if (entry->_id == id) {
                    entry->_live = false;
                }
            }
            sweep();
        }

        bool connected(std::uint64_t id) const override {
            for (const auto& entry : _entries) {
                if (entry->_id == id) {
                    return entry->_live;
                }
            }
            return false;
        }

        // Dead entries leave the list only when no emit is walking it.
        void sweep() {
            if (_emitting != 0) {
                return;
            }
            _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                          [](const std::shared_ptr<Entry>& entry) { return !entry->_live; }),
                           _entries.end());
        }

        void clear() {
            for (const auto& entry : _entries) {
                entry->_live = false;
            }
            sweep();
        }
    };

    std::shared_ptr<Core> _core;
};

}  // namespace Zov
