/*
 * Places names in an 8000-slot open-addressed table by three hashes: one gives the slot where a
 * linear probe starts, the other two stand for the name, whose text is not kept. `_nodes` marks
 * the slots filled through `insertAt`, while `_saved` holds the pairs, including those loaded by
 * `setSavedTable`. `_pairs` is an index derived from `_saved`, so code that changes a saved pair
 * must also update or rebuild it. The constructor fills the crypt table, which has to happen
 * before any hashing.
 */
#include "StringHash.h"

namespace Zov {

namespace {

inline uint32_t upperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? uint32_t(c - 'a' + 'A') : uint32_t(c);
}

}  // namespace

StringHash::StringHash() : _nodes(kTableSize), _saved(kTableSize), _pairs(size_t(1) << kPairBits) {
    prepareCryptTable();
}

void StringHash::prepareCryptTable() {
    uint32_t seed = 0x00100001;
    // One seed runs through the whole table, so the loop order is part of the result: for byte i
    // the entries i, i + 256 up to i + 1024 are made in a row. Swapping the loops would change
    // every hash built on the table.
    for (uint32_t i = 0; i < 256; ++i) {
        for (uint32_t k = 0, index = i; k < 5; ++k, index += 256) {
            // The seed stays below 0x2AAAAB (2796203), so the product is at most about 350 million
            // and fits 32 bits.
            seed = (seed * 125 + 3) % 0x2AAAAB;
            uint32_t high = seed & 0xFFFF;
            seed = (seed * 125 + 3) % 0x2AAAAB;
            uint32_t low = seed & 0xFFFF;
            _crypt[index] = high << 16 | low;
        }
    }
}

uint32_t StringHash::hashString(const std::string& name, uint32_t type) const {
    uint32_t s1 = 0x7FED7FED;
    uint32_t s2 = 0xEEEEEEEE;
    // The remainder keeps the index inside the table: type 7 reads the same block as type 2, and
    // the highest index is 1024 + 255 = 1279.
    const uint32_t base = (type % 5) * 256;
    for (unsigned char raw : name) {
        if (raw == 0) {
            break;  // the key ends at its terminating zero
        }
        uint32_t c = upperAscii(raw);
        s1 = _crypt[base + c] ^ (s1 + s2);
        s2 = c + s1 + s2 + (s2 << 5) + 3;
    }
    return s1;
}

// Gives the same hashes as hashString for types 0, 1 and 2, apart from the slash rewriting. With
// kHome false the type 0 chain is left out and home stays 0, so such a key must not be used to
// start a probe.
template <bool kHome>
StringHash::Key StringHash::hashKey(const std::string& name) const {
    // Key bytes: ASCII letters upper-cased, '/' read as '\\'.
    static const struct KeyBytes {
        unsigned char map[256];
        KeyBytes() {
            for (int i = 0; i < 256; ++i) {
                map[i] = static_cast<unsigned char>(upperAscii(static_cast<unsigned char>(i)));
            }
            map[static_cast<unsigned char>('/')] = '\\';
        }
    } keyBytes;
    // The hash types are independent chains, run side by side in one pass.
    // Each step is written so that only two adds and a xor wait on the
    // previous character: b's own terms are summed while a is computed.
    uint32_t a0 = 0x7FED7FED, b0 = 0xEEEEEEEE;
    uint32_t a1 = 0x7FED7FED, b1 = 0xEEEEEEEE;
    uint32_t a2 = 0x7FED7FED, b2 = 0xEEEEEEEE;
    const char* p = name.data();
    const char* end = p + name.size();
    for (; p != end && *p != 0; ++p) {
        uint32_t c = keyBytes.map[static_cast<unsigned char>(*p)];
        if (kHome) {
            uint32_t t0 = c + 3 + b0 + (b0 << 5);
            a0 = _crypt[c] ^ (a0 + b0);
            b0 = t0 + a0;
        }
        // Both sums need the old b1 and b2, so they must come before the updates at the end of the
        // step.
        uint32_t t1 = c + 3 + b1 + (b1 << 5);
        uint32_t t2 = c + 3 + b2 + (b2 << 5);
        a1 = _crypt[256 + c] ^ (a1 + b1);
        a2 = _crypt[512 + c] ^ (a2 + b2);
        b1 = t1 + a1;
        b2 = t2 + a2;
    }
    Key key;
    if (kHome) {
        // |int32| as unsigned: -2^31 stays 2^31.
        int32_t signedHome = static_cast<int32_t>(a0);
        // For example, 0xFFFFFFFF is -1 and gives home 1, while 0x80000000 gives 2147483648 % 8000
        // = 3648.
        uint32_t magnitude = signedHome < 0 ? 0u - a0 : a0;
        key.home = magnitude % kTableSize;
    }
    key.hashA = a1;
    key.hashB = a2;
    return key;
}

StringHash::Key StringHash::makeKey(const std::string& name) const {
    return hashKey<true>(name);
}

StringHash::Key StringHash::makeCheckKey(const std::string& name) const {
    return hashKey<false>(name);
}

// Hashes two chains first, which settles names that are absent or held by one slot. The third
// chain costs a second pass, made only when a probe is needed.
int StringHash::findSavedName(const std::string& name) const {
    Key key = makeCheckKey(name);
    if (key.hashA != 0 || key.hashB != 0) {
        const PairSlots* pair = findPair(key.hashA, key.hashB);
        if (pair == nullptr) {
            return -1;
        }
        // A single holder needs no probe: the probe visits every slot and would end at this one.
        if (pair->count == 1) {
            return static_cast<int>(pair->slot);
        }
    }
    return probeSaved(makeKey(name));
}

const StringHash::PairSlots* StringHash::findPair(uint32_t hashA, uint32_t hashB) const {
    const uint32_t mask = (1u << kPairBits) - 1;
    // Stopping at the first unused cell works because cells are never freed singly; the index is
    // only reset as a whole.
    for (uint32_t cell = pairCell(hashA, hashB);; cell = (cell + 1) & mask) {
        const PairSlots& p = _pairs[cell];
        if (p.count == 0) {
            return nullptr;  // the table is never full: at most 8000 of 16384 cells
        }
        if (p.hashA == hashA && p.hashB == hashB) {
            return &p;
        }
    }
}

// A new cell comes back with count 0 and still reads as unused, so the caller must raise count
// before the next search.
StringHash::PairSlots& StringHash::pairFor(uint32_t hashA, uint32_t hashB) {
    const uint32_t mask = (1u << kPairBits) - 1;
    for (uint32_t cell = pairCell(hashA, hashB);; cell = (cell + 1) & mask) {
        PairSlots& p = _pairs[cell];
        if (p.count == 0 || (p.hashA == hashA && p.hashB == hashB)) {
            p.hashA = hashA;
            p.hashB = hashB;
            return p;
        }
    }
}

int StringHash::probeSaved(const Key& key) const {
    // Walks on past free slots and wraps from 7999 to 0, so a pair lying behind a gap is still
    // found.
    for (uint32_t i = 0; i < kTableSize; ++i) {
        uint32_t slot = (key.home + i) % kTableSize;
        if (_saved[slot].hashA == key.hashA && _saved[slot].hashB == key.hashB) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int StringHash::findSaved(const Key& key) const {
    if (key.hashA == 0 && key.hashB == 0) {
        return probeSaved(key);  // such a key matches free slots too
    }
    const PairSlots* pair = findPair(key.hashA, key.hashB);
    if (pair == nullptr) {
        return -1;
    }
    if (pair->count == 1) {
        return static_cast<int>(pair->slot);
    }
    return probeSaved(key);
}

int StringHash::findFreeSlot(const Key& key) const {
    for (uint32_t i = 0; i < kTableSize; ++i) {
        uint32_t slot = (key.home + i) % kTableSize;
        // Both tables are asked because a slot loaded from an image is saved without being marked
        // used.
        if (_nodes[slot].used == 0 && _saved[slot].hashA == 0 && _saved[slot].hashB == 0) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void StringHash::insertAt(int slot, const Key& key) {
    if (slot < 0 || uint32_t(slot) >= kTableSize) {
        return;
    }
    Node& node = _nodes[slot];
    node.hash0 = key.home;
    node.hashA = key.hashA;
    node.hashB = key.hashB;
    node.used = 1;
    DQHASHTABLE& saved = _saved[slot];
    // The index already counts this slot for this pair; going on would count it twice and turn a
    // unique pair into a shared one.
    if (saved.hashA == key.hashA && saved.hashB == key.hashB) {
        return;
    }
    bool oldPair = saved.hashA != 0 || saved.hashB != 0;
    saved.hashA = key.hashA;
    saved.hashB = key.hashB;
    if (oldPair) {
        rebuildPairIndex();  // a slot changing hands: rare, recount everything
        return;
    }
    if (key.hashA == 0 && key.hashB == 0) {
        return;
    }
    PairSlots& entry = pairFor(key.hashA, key.hashB);
    // Keeps the lowest slot, as the ascending walk in rebuildPairIndex does.
    if (entry.count == 0 || uint32_t(slot) < entry.slot) {
        entry.slot = static_cast<uint32_t>(slot);
    }
    ++entry.count;
}

int StringHash::createHashTable(const std::string& name, DQHASHTABLE* node) {
    Key key = makeKey(name);
    // A name already saved gets its existing slot back and the node table is not touched.
    int slot = findSaved(key);
    if (slot < 0) {
        slot = findFreeSlot(key);
        if (slot < 0) {
            return -1;
        }
        insertAt(slot, key);
    }
    if (node != nullptr) {
        node->hashA = key.hashA;
        node->hashB = key.hashB;
    }
    return slot;
}

int StringHash::getHashTablePos(const std::string& name) const {
    Key key = makeKey(name);
    for (uint32_t i = 0; i < kTableSize; ++i) {
        uint32_t slot = (key.home + i) % kTableSize;
        const Node& node = _nodes[slot];
        if (node.used == 0) {
            return -1;
        }
        if (node.hashA == key.hashA && node.hashB == key.hashB) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int StringHash::getHashSaveTablePos(const std::string& name) const {
    return findSavedName(name);
}

void StringHash::setSavedTable(const std::vector<DQHASHTABLE>& slots) {
    // A shorter image leaves the remaining slots free, and entries past kTableSize are ignored.
    // The node table keeps its inserts.
    for (uint32_t i = 0; i < kTableSize; ++i) {
        _saved[i] = i < slots.size() ? slots[i] : DQHASHTABLE();
    }
    rebuildPairIndex();
}

void StringHash::clear() {
    _nodes.assign(kTableSize, Node());
    _saved.assign(kTableSize, DQHASHTABLE());
    _pairs.assign(size_t(1) << kPairBits, PairSlots());
}

void StringHash::rebuildPairIndex() {
    _pairs.assign(size_t(1) << kPairBits, PairSlots());
    for (uint32_t slot = 0; slot < kTableSize; ++slot) {
        const DQHASHTABLE& s = _saved[slot];
        // A zero pair marks a free slot, so it never enters the index; lookups of such a key go to
        // the probe.
        if (s.hashA == 0 && s.hashB == 0) {
            continue;
        }
        PairSlots& entry = pairFor(s.hashA, s.hashB);
        if (entry.count == 0) {
            entry.slot = slot;
        }
        ++entry.count;
    }
}

}  // namespace Zov
