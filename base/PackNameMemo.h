#pragma once
// Remembers, for each name a pack was asked about, the name's hash key and the
// slot the pack's current index gives it (-1 for a miss). The pack's own name
// hash runs byte by byte through dependent chains; a repeated lookup here costs
// a word-at-a-time pass over the name and a short probe instead.
//
// Names are normalised as the pack hash reads them: up to the first zero byte,
// ASCII 'A'..'Z' lower-cased and '\\' read as '/', so every spelling that keys
// alike shares one entry. The key never goes stale; the slot is valid only for
// the index generation it was found in (the owner bumps its generation on every
// change of its index). No lock: it belongs to one FilePack and is called under
// the same serialisation as the pack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "StringHash.h"

namespace Zov {

class PackNameMemo {
  public:
    struct Entry {
        StringHash::Key key;
        int slot = -1;
        uint32_t generation = 0;  // index generation slot belongs to; 0: never looked up
    };
    // Bounds the memory a stream of distinct names can take: past this many
    // names the memo starts again empty.
    static constexpr size_t kMaxEntries = 8192;
    // Longer names (no pack member name is this long) are not memoised.
    static constexpr size_t kMaxNameLength = 256;

    // The entry of name, made with its key from hash (slot not yet looked up)
    // when absent; null for a name longer than kMaxNameLength. Valid until the
    // next call.
    Entry* get(const std::string& name, const StringHash& hash);
    // The entry of name when present, without adding one; null otherwise (and
    // for a name longer than kMaxNameLength).
    const Entry* find(const std::string& name) const;
    void clear();
    size_t size() const { return _entries.size(); }

    // Writes the normalised name into out as zero-padded 64-bit words
    // ((length + 7) / 8 of them, out holding at least (name.size() + 7) / 8) and
    // returns its length in bytes; code receives its hash.
    static size_t normalise(const std::string& name, uint64_t* out, uint64_t& code);

  private:
    struct Cell {
        uint32_t tag = 0;    // high half of the name's code
        uint32_t index = 0;  // 1 + position in _entries; 0: unused
    };
    struct Stored {
        Entry entry;
        uint32_t offset = 0;  // first word in _words
        uint32_t length = 0;  // bytes
        uint64_t code = 0;
    };
    size_t probe(uint64_t code, const uint64_t* words, size_t length) const;
    void grow();

    std::vector<Cell> _cells;  // open addressing, power-of-two size, at most half full
    std::vector<Stored> _entries;
    std::vector<uint64_t> _words;  // every stored name, zero-padded to whole words
};

}  // namespace Zov
