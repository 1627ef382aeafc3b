#include "PackNameMemo.h"

#include <cstring>

namespace Zov {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

inline bool sameWords(const uint64_t* a, const uint64_t* b, size_t count) {
    uint64_t diff = 0;
    for (size_t i = 0; i < count; ++i) {
        diff |= a[i] ^ b[i];
    }
    return diff == 0;
}

// 0x80 in every byte of x that is zero, nothing elsewhere (no carries between bytes).
inline uint64_t zeroBytes(uint64_t x) {
    return ~(((x & kLow7) + kLow7) | x) & kHigh;
}

// Eight name bytes at once: 'A'..'Z' to lower case, '\\' to '/'.
inline uint64_t normalWord(uint64_t x) {
    uint64_t low = x & kLow7;
    uint64_t atLeastA = low + kOnes * (0x80 - 'A');
    uint64_t pastZ = low + kOnes * (0x80 - 'Z' - 1);
    uint64_t upper = atLeastA & ~pastZ & ~x & kHigh;
    x |= upper >> 2;  // 0x80 >> 2 is the case bit
    uint64_t backslash = zeroBytes(x ^ (kOnes * '\\')) >> 7;
    return x ^ backslash * ('\\' ^ '/');
}

// One step of the name code: a multiply per word keeps the chain short; the
// final avalanche brings the high bits down to the cell index.
inline uint64_t mix(uint64_t h, uint64_t word) {
    return (h ^ word) * 0x9E3779B97F4A7C15ull;
}

inline uint64_t finish(uint64_t h) {
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// The last 1..7 bytes of a name of at least 8, as a zero-padded word: one
// load of the last eight bytes instead of a copy of a variable length.
inline uint64_t tailWord(const char* end, size_t count) {
    uint64_t x;
    std::memcpy(&x, end - 8, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return x >> (8 * (8 - count));
#else
    x = 0;
    std::memcpy(&x, end - count, count);
    return x;
#endif
}

// The zero-padded word of count (fewer than eight) bytes from p.
inline uint64_t shortWord(const char* p, size_t count) {
    uint64_t x = 0;
    std::memcpy(&x, p, count);
    return x;
}

}  // namespace

size_t PackNameMemo::normalise(const std::string& name, uint64_t* out, uint64_t& code) {
    const char* p = name.data();
    size_t n = name.size();
    uint64_t* const first = out;
    uint64_t h = mix(0x243F6A8885A308D3ull, n);
    uint64_t zeros = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        zeros |= zeroBytes(x);
        x = normalWord(x);
        *out++ = x;
        h = mix(h, x);
    }
    if (i < n) {
        size_t count = n - i;
        uint64_t x = n >= 8 ? tailWord(p + n, count) : shortWord(p + i, count);
        // The padding is zero too: only the real bytes count as an early end.
        uint64_t real = (uint64_t(1) << (8 * count)) - 1;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
        real = ~(~uint64_t(0) >> (8 * count));
#endif
        zeros |= zeroBytes(x) & real;
        x = normalWord(x);  // padding bytes stay zero: neither case nor slash changes them
        *out = x;
        h = mix(h, x);
    }
    if (zeros != 0) {
        // A zero byte inside the name ends it, as it ends the pack hash: rare,
        // so done again on the shortened name.
        size_t end = static_cast<size_t>(static_cast<const char*>(std::memchr(p, 0, n)) - p);
        return normalise(std::string(p, end), first, code);
    }
    code = finish(h);
    return n;
}

size_t PackNameMemo::probe(uint64_t code, const uint64_t* words, size_t length) const {
    const size_t mask = _cells.size() - 1;
    const uint32_t tag = static_cast<uint32_t>(code >> 32);
    const size_t count = (length + 7) / 8;
    for (size_t i = static_cast<size_t>(code) & mask;; i = (i + 1) & mask) {
        const Cell& cell = _cells[i];
        // Never full (at most half), so an unused cell always ends the probe.
        if (cell.index == 0) {
            return i;
        }
        if (cell.tag == tag) {
            const Stored& s = _entries[cell.index - 1];
            if (s.length == length && sameWords(_words.data() + s.offset, words, count)) {
                return i;
            }
        }
    }
}

void PackNameMemo::grow() {
    _cells.assign(_cells.empty() ? 64 : _cells.size() * 2, Cell());
    const size_t mask = _cells.size() - 1;
    for (size_t e = 0; e < _entries.size(); ++e) {
        // Stored names are distinct: the first unused cell is theirs.
        size_t i = static_cast<size_t>(_entries[e].code) & mask;
        while (_cells[i].index != 0) {
            i = (i + 1) & mask;
        }
        _cells[i].tag = static_cast<uint32_t>(_entries[e].code >> 32);
        _cells[i].index = static_cast<uint32_t>(e + 1);
    }
}

PackNameMemo::Entry* PackNameMemo::get(const std::string& name, const StringHash& hash) {
    if (name.size() > kMaxNameLength) {
        return nullptr;
    }
    uint64_t words[(kMaxNameLength + 7) / 8];
    uint64_t code = 0;
    size_t length = normalise(name, words, code);
    if (!_cells.empty()) {
        const Cell& cell = _cells[probe(code, words, length)];
        if (cell.index != 0) {
            return &_entries[cell.index - 1].entry;
        }
    }
    if (_entries.size() >= kMaxEntries) {
        clear();
    }
    if ((_entries.size() + 1) * 2 > _cells.size()) {
        grow();
    }
    Stored stored;
    stored.entry.key = hash.makeKey(name);
    stored.offset = static_cast<uint32_t>(_words.size());
    stored.length = static_cast<uint32_t>(length);
    stored.code = code;
    _words.insert(_words.end(), words, words + (length + 7) / 8);
    Cell& cell = _cells[probe(code, words, length)];
    cell.tag = static_cast<uint32_t>(code >> 32);
    cell.index = static_cast<uint32_t>(_entries.size() + 1);
    _entries.push_back(stored);
    return &_entries.back().entry;
}

const PackNameMemo::Entry* PackNameMemo::find(const std::string& name) const {
    if (name.size() > kMaxNameLength || _cells.empty()) {
        return nullptr;
    }
    uint64_t words[(kMaxNameLength + 7) / 8];
    uint64_t code = 0;
    const size_t length = normalise(name, words, code);
    const Cell& cell = _cells[probe(code, words, length)];
    return cell.index != 0 ? &_entries[cell.index - 1].entry : nullptr;
}

void PackNameMemo::clear() {
    std::vector<Cell>().swap(_cells);
    std::vector<Stored>().swap(_entries);
    std::vector<uint64_t>().swap(_words);
}

}  // namespace Zov
