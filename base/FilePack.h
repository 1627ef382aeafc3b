#pragma once
// One pack archive file (".fo"): a fixed index in front (header, 8000-slot hash
// table, 8000 entries of 128 bytes) and the members' bytes behind it. See
// FORMAT.md beside this file. Nothing read from a pack is trusted: every size
// and offset is checked against the real length before it is used, so a
// corrupt pack fails cleanly. No locks: the owning archive serialises calls.
//
// The header and hash table are read once and kept (not on every open):
// writes through this object update them, cache/unCache and loadHeader(true)
// read them again, and an entry whose hash pair no longer matches the kept
// slot (the file was rewritten by someone else) makes the next read reload.
// Lookups go through a memo of name -> key and slot, whose slots are dropped
// (by a new generation) whenever the kept index is read again or written.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PackNameMemo.h"
#include "StringHash.h"

namespace Zov {

class Stream;
class MemStream;
class FileStream;

// One entry of the entry table. An entry built in memory is all zero but for
// compressType 9 (stored).
struct ObjHead {
    uint32_t hashA = 0;
    uint32_t hashB = 0;
    char fileName[100] = {};   // as the writer gave it, zero-terminated
    uint32_t offset = 0;       // from the start of the data area
    uint32_t size = 0;         // stored bytes; 0 means empty
    uint32_t orginalSize = 0;  // bytes after inflating
    uint8_t compressType = 9;  // 0: zlib stream; anything else: stored as is
    uint8_t reserved[3] = {};
    uint32_t crc = 0;  // CRC-32 of the inflated bytes
};

class FilePack {
  public:
    static constexpr uint32_t kMagic = 198367;
    static constexpr uint32_t kHeaderSize = 24;
    static constexpr uint32_t kSlotSize = 8;
    static constexpr uint32_t kEntrySize = 128;
    static constexpr uint32_t kHashTableOffset = kHeaderSize;
    static constexpr uint32_t kEntryTableOffset =
        kHashTableOffset + StringHash::kTableSize * kSlotSize;  // 64,024
    static constexpr uint32_t kDataOffset =
        kEntryTableOffset + StringHash::kTableSize * kEntrySize;  // 1,088,024
    static constexpr uint32_t kWholeMember = 0xFFFFFFFF;
    // Bounds a zlib member's claimed size: deflate cannot shrink data by more
    // than about 1032:1, and no game file comes near 512 MiB.
    static constexpr uint32_t kMaxInflateRatio = 1032;
    static constexpr uint32_t kMaxMemberSize = 512u << 20;

    FilePack(const std::string& path, bool ownsStream);
    ~FilePack();
    FilePack(const FilePack&) = delete;
    FilePack& operator=(const FilePack&) = delete;

    // Reads the header and hash table (from the cache when present) unless
    // they are loaded and force is false. A header other than this format's
    // (magic, 8000 slots) or a file shorter than the index fails.
    bool loadHeader(bool force);
    // Reads the index from stream into this pack; false changes nothing.
    bool innerLoadHeader(Stream* stream);

    bool exists(const std::string& name);
    // The entry of name read from the pack file itself (not the cache), or the
    // default entry (size 0, compressType 9).
    ObjHead getFileHeader(const std::string& name);
    // The entry of name from the current source (cache or file), or the default.
    ObjHead findHeader(const std::string& name);

    // Extracts a member (inflated unless raw, stored, or a partial range) into
    // a new memory stream, which becomes the last opened stream.
    bool open(const std::string& name, bool raw, uint32_t start, uint32_t length);
    // Adds or replaces a member. The caller fills fileName, size, orginalSize,
    // compressType and crc of head; on success hashA, hashB and offset are
    // filled in. On failure the in-memory index is left as it was.
    bool packFile(const std::string& name, const void* data, uint32_t len, ObjHead& head);

    // Every entry whose size is not zero, in slot order (list emptied first).
    void getAllfiles(std::vector<ObjHead>& list);
    // The same entries, each handed to visit, read once from the pack file at
    // path without setting up an index for lookups; false when it is no whole pack.
    struct EntryView {
        const unsigned char* raw = nullptr;  // the whole entry as stored (kEntrySize bytes)
        const char* fileName = nullptr;
        size_t nameLength = 0;
        uint32_t size = 0;
        uint32_t crc = 0;
    };
    using EntryVisitor = std::function<void(const EntryView& entry)>;
    static bool readAllEntries(const std::string& path, const EntryVisitor& visit);

    // Holds the whole pack in memory for the following reads: a copy of data,
    // or (data null) the pack file's bytes.
    void cache(const void* data, uint32_t len);
    void unCache();
    bool isCached() const { return _cache != nullptr; }

    // The last opened stream, valid until the next open, release or destruction.
    MemStream* lastStream() const { return _lastStream; }
    // Hands the last opened stream to the caller, who deletes it.
    MemStream* takeStream();
    void release_stream();

    // 9 (stored) for names ending "png", "fo", "mp3" or "jpg" after the last
    // '.', case-sensitive; 0 (zlib) otherwise.
    static uint8_t getCompressType(const std::string& name);
    // The name as a key: every '/' becomes '\\'.
    static std::string keyName(const std::string& name);

    static void encodeHead(const ObjHead& head, unsigned char out[kEntrySize]);
    // False when the name has no terminating zero.
    static bool decodeHead(const unsigned char in[kEntrySize], ObjHead& head);

    const std::string& path() const { return _path; }
    // Kept from the constructor. Either way a stream still held by the pack
    // (never taken) is released with it: nobody else refers to it.
    bool ownsStream() const { return _ownsStream; }

  private:
    struct Header {
        uint32_t magic = 0;
        uint32_t reserved1 = 0;
        uint32_t reserved2 = 0;
        uint8_t flag = 1;
        uint32_t hashTableSize = 0;
        uint32_t reserved3 = 0;
    };
    static bool readIndex(Stream* stream, Header& header, std::vector<DQHASHTABLE>& slots);
    static bool readAt(Stream* stream, uint64_t offset, void* buffer, uint32_t length);
    // Appends every entry of source whose size is not zero, in slot order.
    static bool readEntries(Stream* source, const EntryVisitor& visit);
    // The entry at slot, checked against the source's length.
    static bool readEntry(Stream* stream, int slot, ObjHead& head);
    // The source of reads: the cache, or the file opened into file (null when it does not open).
    Stream* openSource(std::unique_ptr<FileStream>& file);
    // The slot and entry of name, reading the index again once when the entry
    // shows the file changed under it; -1 when absent.
    int locate(const std::string& name, Stream* source, ObjHead& head);
    void replaceLastStream(MemStream* stream);
    // The key of name and its slot in the kept index (-1 when absent), from
    // the memo when it already holds them for this index.
    struct Lookup {
        StringHash::Key key;
        int slot = -1;
    };
    Lookup lookup(const std::string& name);
    // The kept index changed: every memoised slot is stale.
    void indexChanged();
    // Fills _names from the entry table of the kept index (see lookup).
    void buildNames();

    std::string _path;
    StringHash _hash;
    MemStream* _lastStream = nullptr;
    bool _ownsStream;
    Header _header;
    MemStream* _cache = nullptr;
    bool _loaded = false;
    PackNameMemo _memo;
    uint32_t _generation = 1;  // of the kept index, as the memo's slots record it
    // Every member name of the kept index -> its slot, built once a pack is
    // asked about many names it has not seen (kNamesAfter fresh memo entries
    // since the index changed). When every used slot's stored name leads back
    // to it (_namesComplete) a name absent here is absent from the pack, with
    // no hash of the name; otherwise an absent name falls back to the memo.
    static constexpr uint32_t kNamesAfter = 256;
    PackNameMemo _names;
    uint32_t _namesGeneration = 0;  // the generation _names was built for; 0: none
    bool _namesComplete = false;
    uint32_t _fresh = 0;  // names added to the memo since the index changed
};

}  // namespace Zov
