#pragma once
// The inbound queue between the receive thread (producer) and the main thread
// (consumer): a ring of N slots and an overflow list for bodies that find their
// ring slot still in use.
//
// The consumer side takes no lock: a slot belongs to the producer while its
// in-use flag is clear and to the consumer while it is set; the producer sets the
// flag last (release), the consumer reads it first (acquire) and clears it
// (release) only after freeing the body. The producer side (filling the ring and
// the overflow list) holds the producer lock, because the overflow is moved into
// the ring not only when the next body arrives but also at the end of each drain:
// the receive thread sleeps in its socket read while the line is silent, so a
// burst followed by silence would otherwise wait for the next arrival.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <utility>

#include "Mutex.h"
#include "Noncopyable.h"

namespace Zov {

template <uint32_t N>
class MsgQueue : private Noncopyable {
  public:
    static constexpr uint32_t kSlots = N;

    MsgQueue() = default;
    virtual ~MsgQueue() { clear(); }

    // Producer: stores a heap copy of the body. False (dropped) when the copy
    // cannot be allocated or the body is empty.
    bool put(const void* body, uint32_t size) {
        if (body == nullptr || size == 0) {
            return false;
        }
        uint8_t* copy = new (std::nothrow) uint8_t[size];
        if (copy == nullptr) {
            return false;
        }
        std::memcpy(copy, body, size);
        MutexLock lock(_producer);
        moveOverflowLocked();
        if (_overflow.empty() && !_slots[_write].used.load(std::memory_order_acquire)) {
            fillLocked(size, copy);
        } else {
            _overflow.emplace_back(size, copy);
            _overflowCount.store(_overflow.size(), std::memory_order_relaxed);
        }
        return true;
    }

    // Consumer: hands every body in the ring, in arrival order, to fn(data, size),
    // frees it and gives the slot back; then moves waiting overflow bodies into
    // the freed ring, to be taken by the next drain. Returns the bodies handed out.
    // At most N per call: the producer refills freed slots meanwhile, and a peer
    // that keeps sending must not hold the consumer here for good.
    template <class F>
    uint32_t drain(F&& fn) {
        uint32_t taken = 0;
        while (taken < N && _slots[_read].used.load(std::memory_order_acquire)) {
            Slot& slot = _slots[_read];
            uint8_t* data = slot.data;
            const uint32_t size = slot.size;
            slot.data = nullptr;
            slot.size = 0;
            _read = (_read + 1) % N;
            fn(data, size);
            delete[] data;
            slot.used.store(false, std::memory_order_release);
            ++taken;
        }
        if (_overflowCount.load(std::memory_order_relaxed) != 0) {
            MutexLock lock(_producer);
            moveOverflowLocked();
        }
        return taken;
    }

    // Bodies waiting in the overflow list (a snapshot).
    size_t overflowSize() const { return _overflowCount.load(std::memory_order_relaxed); }

    // Frees every body left in the ring and the overflow list. Only when neither
    // side is running (teardown).
    void clear() {
        MutexLock lock(_producer);
        for (Slot& slot : _slots) {
            if (slot.used.load(std::memory_order_acquire)) {
                delete[] slot.data;
                slot.data = nullptr;
                slot.size = 0;
                slot.used.store(false, std::memory_order_release);
            }
        }
        for (auto& body : _overflow) {
            delete[] body.second;
        }
        _overflow.clear();
        _overflowCount.store(0, std::memory_order_relaxed);
        _read = 0;
        _write = 0;
    }

  private:
    struct Slot {
        std::atomic<bool> used{false};
        uint32_t size = 0;
        uint8_t* data = nullptr;
    };

    void fillLocked(uint32_t size, uint8_t* data) {
        Slot& slot = _slots[_write];
        slot.size = size;
        slot.data = data;
        slot.used.store(true, std::memory_order_release);
        _write = (_write + 1) % N;
    }

    void moveOverflowLocked() {
        while (!_overflow.empty() && !_slots[_write].used.load(std::memory_order_acquire)) {
            fillLocked(_overflow.front().first, _overflow.front().second);
            _overflow.pop_front();
        }
        _overflowCount.store(_overflow.size(), std::memory_order_relaxed);
    }

    Slot _slots[N];
    uint32_t _read = 0;   // consumer only
    uint32_t _write = 0;  // under _producer
    Mutex _producer;
    std::deque<std::pair<uint32_t, uint8_t*>> _overflow;  // under _producer
    std::atomic<size_t> _overflowCount{0};
};

}  // namespace Zov
