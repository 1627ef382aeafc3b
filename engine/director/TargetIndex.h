#pragma once
// A flat hash table from an object's address to a pointer, for lookups made
// per node on every enter, exit, cleanup and destruction: open addressing
// with linear probing in a power-of-two table kept at most half full (a
// lookup is a multiply and a probe or two, no division, no node per key).
// Removal shifts the rest of the probe run back, so a probe never stops at a
// hole it should have passed. Keys are never dereferenced; null is no key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class TargetIndex {
  public:
    T* find(const void* key) const {
        if (m_count == 0 || key == nullptr) {
            return nullptr;
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t i = home(key, m_shift);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == key) {
                return slot.value;
            }
            if (slot.key == nullptr) {
                return nullptr;
            }
        }
    }

    // The key must not be in the table yet.
    void insert(const void* key, T* value) {
        if ((m_count + 1) * 2 > m_slots.size()) {
            grow();
        }
        place(key, value);
    }

    void erase(const void* key) {
        if (m_count == 0 || key == nullptr) {
            return;
        }
        const size_t mask = m_slots.size() - 1;
        size_t hole = home(key, m_shift);
        while (m_slots[hole].key != key) {
            if (m_slots[hole].key == nullptr) {
                return;
            }
            hole = (hole + 1) & mask;
        }
        // A later slot of the run moves into the hole unless its home lies
        // cyclically in (hole, j]: a probe for it would not pass the hole.
        for (size_t j = (hole + 1) & mask; m_slots[j].key != nullptr; j = (j + 1) & mask) {
            const size_t start = home(m_slots[j].key, m_shift);
            const bool staysBehind = hole <= j ? (hole < start && start <= j) : (hole < start || start <= j);
            if (!staysBehind) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        m_slots[hole] = Slot{};
        --m_count;
    }

    size_t size() const { return m_count; }
    size_t slots() const { return m_slots.size(); }

    // The slot a key's probe starts at, for a table of 2^(64 - shift) slots:
    // the top bits of the address times 2^64 / phi (the low, aligned bits
    // shifted out first).
    static size_t home(const void* key, unsigned shift) {
        return static_cast<size_t>(
            ((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) >> 4) * 0x9E3779B97F4A7C15ull) >>
            shift);
    }

  private:
    struct Slot {
        const void* key = nullptr;
        T* value = nullptr;
    };

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        const size_t size = old.empty() ? 16 : old.size() * 2;
        m_slots.assign(size, Slot{});
        m_shift = 64;
        for (size_t n = size; n > 1; n >>= 1) {
            --m_shift;
        }
        m_count = 0;
        for (const Slot& slot : old) {
            if (slot.key != nullptr) {
                place(slot.key, slot.value);
            }
        }
    }

    void place(const void* key, T* value) {
        const size_t mask = m_slots.size() - 1;
        size_t i = home(key, m_shift);
        while (m_slots[i].key != nullptr) {
            i = (i + 1) & mask;
        }
        m_slots[i] = Slot{key, value};
        ++m_count;
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    unsigned m_shift = 64;  // 64 - log2(slots)
};

}  // namespace engine
