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
//
// The queue is bounded: a peer that keeps sending while the frames do not
// drain would otherwise grow it without end. The bound counts every body
// waiting for the main thread, in the ring and in the overflow list alike, so
// it is the whole of what the queue holds. Past it a body is refused as "full"
// (and freed); the connection treats that as a broken link.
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
    // The bound, in bodies and in their bytes, whichever comes first: far past
    // any burst a server sends (a log-in's world is a few thousand commands),
    // and 32 MiB of bodies at most, the ring's included.
    static constexpr size_t kMaxQueued = 65536;
    static constexpr size_t kMaxQueuedBytes = size_t(32) << 20;

    enum class Put {
        Stored,   // queued
        Dropped,  // empty, or its copy could not be allocated
        Full,     // the overflow list is at its bound; nothing was queued
    };

    MsgQueue() = default;
    virtual ~MsgQueue() { clear(); }

    // Producer: stores a heap copy of the body, or says why not.
    Put offer(const void* body, uint32_t size) {
        if (body == nullptr || size == 0) {
            return Put::Dropped;
        }
        MutexLock lock(_producer);
        moveOverflowLocked();
        const bool toRing = _overflow.empty() && !_slots[_write].used.load(std::memory_order_acquire);
        // The consumer lowers the counts as it frees; a stale reading is only
        // ever too high, so the bound holds.
        if (_queued.load(std::memory_order_acquire) >= kMaxQueued ||
            _queuedBytes.load(std::memory_order_acquire) + size > kMaxQueuedBytes) {
            return Put::Full;
        }
        uint8_t* copy = new (std::nothrow) uint8_t[size];
        if (copy == nullptr) {
            return Put::Dropped;
        }
        std::memcpy(copy, body, size);
        _queued.fetch_add(1, std::memory_order_relaxed);
        _queuedBytes.fetch_add(size, std::memory_order_relaxed);
        if (toRing) {
            fillLocked(size, copy);
        } else {
            _overflow.emplace_back(size, copy);
            _overflowCount.store(_overflow.size(), std::memory_order_relaxed);
        }
        return Put::Stored;
    }
    // offer, true when the body was queued.
    bool put(const void* body, uint32_t size) { return offer(body, size) == Put::Stored; }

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
            _queuedBytes.fetch_sub(size, std::memory_order_release);
            _queued.fetch_sub(1, std::memory_order_release);
            slot.used.store(false, std::memory_order_release);
            ++taken;
        }
        if (_overflowCount.load(std::memory_order_relaxed) != 0) {
            MutexLock lock(_producer);
            moveOverflowLocked();
        }
        return taken;
    }

    // Consumer: true when no body waits, in the ring or the overflow list.
    bool empty() const {
        return !_slots[_read].used.load(std::memory_order_acquire) &&
               _overflowCount.load(std::memory_order_relaxed) == 0;
    }

    // Bodies waiting in the overflow list (a snapshot).
    size_t overflowSize() const { return _overflowCount.load(std::memory_order_relaxed); }
    // Bodies waiting in all, the ring's and the overflow list's, and their bytes
    // (snapshots).
    size_t queuedSize() const { return _queued.load(std::memory_order_acquire); }
    size_t queuedBytes() const { return _queuedBytes.load(std::memory_order_acquire); }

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
        _queued.store(0, std::memory_order_relaxed);
        _queuedBytes.store(0, std::memory_order_relaxed);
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
    // Every body waiting, ring and overflow: raised by the producer, lowered by
    // the consumer once it has freed a body.
    std::atomic<size_t> _queued{0};
    std::atomic<size_t> _queuedBytes{0};
};

}  // namespace Zov
