#pragma once
// The name hash of the pack archives and the slot table it keys. The hash is
// the one of the MPQ archive format (HashString over its 0x500-word crypt
// table); type 0 picks the home slot, types 1 and 2 give the two check words.
#include <cstdint>
#include <string>
#include <vector>

namespace Zov {

// One hash-table slot as stored in a pack; both words zero means free.
struct DQHASHTABLE {
    uint32_t hashA = 0;
    uint32_t hashB = 0;
};

class StringHash {
  public:
    static constexpr uint32_t kTableSize = 8000;
    static constexpr uint32_t kCryptTableSize = 0x500;

    // The three hashes of one key, computed in one pass.
    struct Key {
        uint32_t home = 0;  // slot where the probe starts
        uint32_t hashA = 0;
        uint32_t hashB = 0;
    };

    StringHash();

    void prepareCryptTable();
    uint32_t cryptTable(uint32_t index) const { return _crypt[index % kCryptTableSize]; }

    // The plain MPQ hash of name (no slash rewriting); type 0 to 4.
    uint32_t hashString(const std::string& name, uint32_t type) const;

    // The lookups and the insert key the name themselves, reading '/' as '\\',
    // so they give the same slot as a name already keyed by the caller.
    // Inserts the name (or finds it already saved); the slot or -1 when full.
    // node, when given, receives the slot's pair.
    int createHashTable(const std::string& name, DQHASHTABLE* node = nullptr);
    // Lookup among the slots inserted through this object; -1 when absent.
    int getHashTablePos(const std::string& name) const;
    // Lookup in the saved table (the file's image); -1 when absent.
    int getHashSaveTablePos(const std::string& name) const;

    Key makeKey(const std::string& name) const;
    // hashA and hashB only (home left 0): enough to look a saved name up.
    Key makeCheckKey(const std::string& name) const;
    // The slot of a saved name, as findSaved(makeKey(name)) gives it.
    int findSavedName(const std::string& name) const;
    // The earliest slot in probe order whose saved pair equals the key's.
    int findSaved(const Key& key) const;
    // The earliest slot in probe order that is neither used nor saved.
    int findFreeSlot(const Key& key) const;
    // Marks slot used in the node table and saves the key's pair in it.
    void insertAt(int slot, const Key& key);

    const std::vector<DQHASHTABLE>& savedTable() const { return _saved; }
    // Replaces the saved table (kTableSize slots) with the image read from a pack.
    void setSavedTable(const std::vector<DQHASHTABLE>& slots);
    // Forgets every insert and every saved slot.
    void clear();

  private:
    struct Node {
        uint32_t hash0 = 0;
        uint32_t hashA = 0;
        uint32_t hashB = 0;
        uint8_t used = 0;
    };
    // How many saved slots hold one non-zero pair, and the lowest of them, in
    // a flat open-addressed table. An absent name is answered without walking
    // all 8000 slots; a pair held by several slots falls back to the probe,
    // which decides among them.
    struct PairSlots {
        uint32_t hashA = 0;
        uint32_t hashB = 0;
        uint32_t count = 0;  // 0: unused
        uint32_t slot = 0;
    };
    static constexpr uint32_t kPairBits = 14;  // 16384 cells for at most 8000 pairs
    static uint32_t pairCell(uint32_t hashA, uint32_t hashB) {
        return ((hashA * 0x9E3779B1u) ^ hashB) >> (32 - kPairBits);
    }
    const PairSlots* findPair(uint32_t hashA, uint32_t hashB) const;
    PairSlots& pairFor(uint32_t hashA, uint32_t hashB);
    void rebuildPairIndex();
    int probeSaved(const Key& key) const;
    template <bool kHome>
    Key hashKey(const std::string& name) const;

    uint32_t _crypt[kCryptTableSize];
    std::vector<Node> _nodes;
    std::vector<DQHASHTABLE> _saved;
    std::vector<PairSlots> _pairs;
};

}  // namespace Zov
