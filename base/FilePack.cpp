#include "FilePack.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ByteOrder.h"
#include "FileStream.h"
#include "MemStream.h"
#include "SystemUtil.h"
#include "Trace.h"

namespace Zov {

namespace {

// Closes the C file on every way out of packFile.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool writeAt(std::FILE* f, uint64_t offset, const void* data, size_t length) {
    if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return false;
    }
    return length == 0 || std::fwrite(data, 1, length, f) == length;
}

bool readAtFile(std::FILE* f, uint64_t offset, void* data, size_t length) {
    if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return false;
    }
    return std::fread(data, 1, length, f) == length;
}

void encodeHeader(unsigned char out[FilePack::kHeaderSize]) {
    std::memset(out, 0, FilePack::kHeaderSize);
    storeLE32(out, FilePack::kMagic);
    out[12] = 1;  // flag
    storeLE32(out + 16, StringHash::kTableSize);
}

bool headerValid(const unsigned char in[FilePack::kHeaderSize]) {
    return loadLE32(in) == FilePack::kMagic && loadLE32(in + 16) == StringHash::kTableSize;
}

void decodeSlots(const unsigned char* in, std::vector<DQHASHTABLE>& slots) {
    slots.resize(StringHash::kTableSize);
    for (uint32_t i = 0; i < StringHash::kTableSize; ++i) {
        slots[i].hashA = loadLE32(in + i * FilePack::kSlotSize);
        slots[i].hashB = loadLE32(in + i * FilePack::kSlotSize + 4);
    }
}

// Stored bytes must lie inside the data area of a source of sourceSize bytes.
bool memberInside(const ObjHead& head, uint64_t sourceSize) {
    uint64_t end = uint64_t(FilePack::kDataOffset) + head.offset + head.size;
    return end <= sourceSize;
}

// The pack opened for update (made when missing) and its length; null when
// it cannot be opened or measured.
FilePtr openForUpdate(const std::string& path, uint64_t& length) {
    FilePtr file(std::fopen(path.c_str(), "rb+"));
    if (!file) {
        file.reset(std::fopen(path.c_str(), "wb+"));
    }
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0) {
        return nullptr;
    }
    const off_t end = ftello(file.get());
    if (end < 0) {
        return nullptr;
    }
    length = static_cast<uint64_t>(end);
    return file;
}

// The file's own slot table into `index`. A file without a whole valid index
// is started afresh (the index cleared, true back): nothing in it was
// readable anyway.
bool startsAfresh(std::FILE* file, uint64_t fileLength, StringHash& index) {
    if (fileLength >= FilePack::kDataOffset) {
        unsigned char raw[FilePack::kHeaderSize];
        std::vector<unsigned char> table(StringHash::kTableSize * FilePack::kSlotSize);
        if (readAtFile(file, 0, raw, FilePack::kHeaderSize) && headerValid(raw) &&
            readAtFile(file, FilePack::kHashTableOffset, table.data(), table.size())) {
            std::vector<DQHASHTABLE> slots;
            decodeSlots(table.data(), slots);
            index.setSavedTable(slots);
            return false;
        }
    }
    index.clear();
    return true;
}

// A new header, slot table and empty entry table at the start of the file.
bool writeFreshIndex(std::FILE* file, const StringHash& index) {
    std::vector<unsigned char> image(FilePack::kDataOffset, 0);
    encodeHeader(image.data());
    const std::vector<DQHASHTABLE>& saved = index.savedTable();
    for (uint32_t i = 0; i < StringHash::kTableSize; ++i) {
        storeLE32(&image[FilePack::kHashTableOffset + i * FilePack::kSlotSize], saved[i].hashA);
        storeLE32(&image[FilePack::kHashTableOffset + i * FilePack::kSlotSize + 4], saved[i].hashB);
    }
    return writeAt(file, 0, image.data(), image.size());
}

// Where a member of `len` bytes goes: in place when the old member of the
// entry at `entryPos` is at least as large and really lies in the file,
// otherwise appended. False when the end lies beyond 32-bit offsets.
bool placeMember(std::FILE* file, bool fresh, uint64_t entryPos, uint64_t fileLength, uint32_t len,
                 ObjHead& entry) {
    if (!fresh) {
        unsigned char raw[FilePack::kEntrySize];
        ObjHead old;
        if (readAtFile(file, entryPos, raw, FilePack::kEntrySize) && FilePack::decodeHead(raw, old) &&
            old.size >= len && memberInside(old, fileLength)) {
            entry.offset = old.offset;
            return true;
        }
    }
    const uint64_t offset = fileLength - FilePack::kDataOffset;
    if (offset + len > UINT32_MAX) {
        return false;  // offsets are 32-bit: the pack is full
    }
    entry.offset = static_cast<uint32_t>(offset);
    return true;
}

}  // namespace

FilePack::FilePack(const std::string& path, bool ownsStream) : _path(path), _ownsStream(ownsStream) {}

FilePack::~FilePack() {
    // A stream still held here was never taken, so nobody else refers to it.
    release_stream();
    unCache();
}

void FilePack::encodeHead(const ObjHead& head, unsigned char out[kEntrySize]) {
    std::memset(out, 0, kEntrySize);
    storeLE32(out, head.hashA);
    storeLE32(out + 4, head.hashB);
    std::memcpy(out + 8, head.fileName, sizeof(head.fileName));
    out[8 + sizeof(head.fileName) - 1] = 0;  // a name always ends inside its field
    storeLE32(out + 108, head.offset);
    storeLE32(out + 112, head.size);
    storeLE32(out + 116, head.orginalSize);
    out[120] = head.compressType;
    std::memcpy(out + 121, head.reserved, sizeof(head.reserved));
    storeLE32(out + 124, head.crc);
}

bool FilePack::decodeHead(const unsigned char in[kEntrySize], ObjHead& head) {
    if (std::memchr(in + 8, 0, sizeof(head.fileName)) == nullptr) {
        return false;
    }
    head.hashA = loadLE32(in);
    head.hashB = loadLE32(in + 4);
    std::memcpy(head.fileName, in + 8, sizeof(head.fileName));
    head.offset = loadLE32(in + 108);
    head.size = loadLE32(in + 112);
    head.orginalSize = loadLE32(in + 116);
    head.compressType = in[120];
    std::memcpy(head.reserved, in + 121, sizeof(head.reserved));
    head.crc = loadLE32(in + 124);
    return true;
}

std::string FilePack::keyName(const std::string& name) {
    return SystemUtil::replaceSlash(name);
}

uint8_t FilePack::getCompressType(const std::string& name) {
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
    if (ext == "png" || ext == "fo" || ext == "mp3" || ext == "jpg") {
        return 9;
    }
    return 0;
}

bool FilePack::readAt(Stream* stream, uint64_t offset, void* buffer, uint32_t length) {
    if (stream == nullptr || offset > uint64_t(stream->size()) || length > stream->size() - offset) {
        return false;
    }
    if (!stream->seek(static_cast<int64_t>(offset), Stream::SeekStart)) {
        return false;
    }
    return length == 0 || stream->read(buffer, length) == static_cast<int>(length);
}

bool FilePack::readIndex(Stream* stream, Header& header, std::vector<DQHASHTABLE>& slots) {
    // The whole index must be there: entries are read by slot later on.
    if (stream == nullptr || stream->size() < kDataOffset) {
        return false;
    }
    unsigned char raw[kHeaderSize];
    if (!readAt(stream, 0, raw, kHeaderSize) || !headerValid(raw)) {
        return false;
    }
    std::vector<unsigned char> table(StringHash::kTableSize * kSlotSize);
    if (!readAt(stream, kHashTableOffset, table.data(), static_cast<uint32_t>(table.size()))) {
        return false;
    }
    header.magic = loadLE32(raw);
    header.reserved1 = loadLE32(raw + 4);
    header.reserved2 = loadLE32(raw + 8);
    header.flag = raw[12];
    header.hashTableSize = loadLE32(raw + 16);
    header.reserved3 = loadLE32(raw + 20);
    decodeSlots(table.data(), slots);
    return true;
}

bool FilePack::innerLoadHeader(Stream* stream) {
    Header header;
    std::vector<DQHASHTABLE> slots;
    if (!readIndex(stream, header, slots)) {
        return false;
    }
    _header = header;
    _hash.setSavedTable(slots);
    indexChanged();
    return true;
}

void FilePack::indexChanged() {
    _fresh = 0;
    if (++_generation == 0) {
        // Wrapped: an old slot could pass for current, so forget them all.
        _memo.clear();
        _names.clear();
        _namesGeneration = 0;
        _generation = 1;
    }
}

void FilePack::buildNames() {
    _names.clear();
    _namesGeneration = _generation;
    _namesComplete = false;
    std::unique_ptr<FileStream> file;
    Stream* source = openSource(file);
    std::vector<unsigned char> table(StringHash::kTableSize * kEntrySize);
    if (!readAt(source, kEntryTableOffset, table.data(), static_cast<uint32_t>(table.size()))) {
        return;
    }
    bool complete = true;
    const std::vector<DQHASHTABLE>& saved = _hash.savedTable();
    for (uint32_t slot = 0; slot < StringHash::kTableSize; ++slot) {
        if (saved[slot].hashA == 0 && saved[slot].hashB == 0) {
            continue;
        }
        // The stored name counts only when a lookup of it lands on this very
        // slot; a truncated, foreign or colliding name leaves the set incomplete.
        const char* name = reinterpret_cast<const char*>(&table[slot * kEntrySize + 8]);
        const void* end = std::memchr(name, 0, sizeof(ObjHead::fileName));
        PackNameMemo::Entry* entry =
            end != nullptr ? _names.get(std::string(name, static_cast<const char*>(end)), _hash) : nullptr;
        if (entry == nullptr || entry->slot >= 0 || _hash.findSaved(entry->key) != static_cast<int>(slot)) {
            complete = false;
            continue;
        }
        entry->slot = static_cast<int>(slot);
        entry->generation = _generation;
    }
    _namesComplete = complete;
}

FilePack::Lookup FilePack::lookup(const std::string& name) {
    Lookup found;
    if (_namesGeneration == _generation && name.size() <= PackNameMemo::kMaxNameLength) {
        const PackNameMemo::Entry* known = _names.find(name);
        if (known != nullptr && known->slot >= 0) {
            found.key = known->key;
            found.slot = known->slot;
            return found;
        }
        if (_namesComplete) {
            return found;  // absent: slot -1
        }
    }
    const size_t before = _memo.size();
    PackNameMemo::Entry* entry = _memo.get(name, _hash);
    if (entry == nullptr) {
        found.key = _hash.makeKey(name);  // too long to memoise
        found.slot = _hash.findSaved(found.key);
        return found;
    }
    if (entry->generation != _generation) {
        entry->slot = _hash.findSaved(entry->key);
        entry->generation = _generation;
    }
    found.key = entry->key;
    found.slot = entry->slot;
    if (_memo.size() != before && ++_fresh == kNamesAfter && _namesGeneration != _generation) {
        buildNames();
    }
    return found;
}

bool FilePack::loadHeader(bool force) {
    if (_loaded && !force) {
        return true;
    }
    _loaded = false;
    if (_cache != nullptr) {
        _loaded = innerLoadHeader(_cache);
        return _loaded;
    }
    FileStream file(_path, "rb");
    if (file.status() != Stream::StatusOpen) {
        return false;
    }
    _loaded = innerLoadHeader(&file);
    return _loaded;
}

int FilePack::locate(const std::string& name, Stream* source, ObjHead& head) {
    bool loadedBefore = _loaded;
    if (!loadHeader(false)) {
        return -1;
    }
    Lookup found = lookup(name);
    if (found.slot < 0 || !readEntry(source, found.slot, head)) {
        return -1;
    }
    // An entry keeps a copy of its slot's pair. When they differ the file was
    // rewritten behind this object since its index was read: read it again. A
    // cached image is this object's own copy, which nobody rewrites: reading it
    // again would find the same pair.
    if (loadedBefore && _cache == nullptr &&
        (head.hashA != found.key.hashA || head.hashB != found.key.hashB)) {
        if (!loadHeader(true)) {
            return -1;
        }
        found = lookup(name);  // the reload made the memoised slot stale
        if (found.slot < 0 || !readEntry(source, found.slot, head)) {
            return -1;
        }
    }
    return found.slot;
}

bool FilePack::exists(const std::string& name) {
    if (!loadHeader(false)) {
        return false;
    }
    return lookup(name).slot >= 0;
}

bool FilePack::readEntry(Stream* stream, int slot, ObjHead& head) {
    if (slot < 0 || uint32_t(slot) >= StringHash::kTableSize) {
        return false;
    }
    unsigned char raw[kEntrySize];
    if (!readAt(stream, uint64_t(kEntryTableOffset) + uint64_t(slot) * kEntrySize, raw, kEntrySize)) {
        return false;
    }
    return decodeHead(raw, head);
}

ObjHead FilePack::getFileHeader(const std::string& name) {
    ObjHead result;
    FileStream file(_path, "rb");
    if (file.status() != Stream::StatusOpen) {
        return result;
    }
    // A private index: the file is read as it is now, this object's stays put.
    Header header;
    std::vector<DQHASHTABLE> slots;
    if (!readIndex(&file, header, slots)) {
        return result;
    }
    StringHash index;
    index.setSavedTable(slots);
    ObjHead head;
    if (readEntry(&file, index.findSaved(index.makeKey(name)), head)) {
        result = head;
    }
    return result;
}

ObjHead FilePack::findHeader(const std::string& name) {
    ObjHead result;
    std::unique_ptr<FileStream> file;
    Stream* source = openSource(file);
    ObjHead head;
    if (source != nullptr && locate(name, source, head) >= 0) {
        result = head;
    }
    return result;
}

Stream* FilePack::openSource(std::unique_ptr<FileStream>& file) {
    if (_cache != nullptr) {
        return _cache;
    }
    file = std::make_unique<FileStream>(_path, "rb");
    return file->status() == Stream::StatusOpen ? file.get() : nullptr;
}

void FilePack::replaceLastStream(MemStream* stream) {
    delete _lastStream;
    _lastStream = stream;
}

MemStream* FilePack::takeStream() {
    MemStream* stream = _lastStream;
    _lastStream = nullptr;
    return stream;
}

void FilePack::release_stream() {
    replaceLastStream(nullptr);
}

bool FilePack::open(const std::string& name, bool raw, uint32_t start, uint32_t length) {
    // A name the index lacks costs no file access.
    if (!loadHeader(false) || lookup(name).slot < 0) {
        return false;
    }
    std::unique_ptr<FileStream> file;
    Stream* source = openSource(file);
    ObjHead head;
    if (source == nullptr || locate(name, source, head) < 0 || head.size == 0 ||
        !memberInside(head, source->size())) {
        return false;
    }
    // A range never reaches past its member.
    if (start >= head.size) {
        return false;
    }
    uint32_t left = head.size - start;
    uint32_t count = (length == kWholeMember || length > left) ? left : length;
    if (count == 0 || count > kMaxMemberSize) {
        return false;
    }
    std::unique_ptr<MemStream> stored = std::make_unique<MemStream>(count);
    if (stored->data() == nullptr || stored->size() != count) {
        return false;
    }
    if (!readAt(source, uint64_t(kDataOffset) + head.offset + start, stored->data(), count)) {
        return false;
    }
    if (head.compressType != 0 || raw || count != head.size) {
        replaceLastStream(stored.release());
        return true;
    }
    // A claimed size that no deflate stream of this length can reach is corrupt:
    // refuse it before allocating.
    if (head.orginalSize > kMaxMemberSize ||
        uint64_t(head.orginalSize) > uint64_t(head.size) * kMaxInflateRatio + 64) {
        TRACE(" destLen != objhead.orginalSize 失败，%s %s,%u,%u", _path.c_str(), name.c_str(),
              head.orginalSize, 0u);
        return false;
    }
    std::unique_ptr<MemStream> inflated = std::make_unique<MemStream>(head.orginalSize);
    if (inflated->data() == nullptr) {
        return false;
    }
    unsigned long destLen = head.orginalSize;
    bool ok = SystemUtil::zlibUncompress(stored->data(), count, inflated->data(), destLen);
    if (!ok || destLen != head.orginalSize) {
        TRACE(" destLen != objhead.orginalSize 失败，%s %s,%u,%u", _path.c_str(), name.c_str(),
              head.orginalSize, ok ? static_cast<unsigned>(destLen) : 0u);
        return false;
    }
    replaceLastStream(inflated.release());
    return true;
}

bool FilePack::packFile(const std::string& name, const void* data, uint32_t len, ObjHead& head) {
    // The entry must describe exactly the bytes written, or later reads would
    // run into other members or past the end.
    if (len != head.size || (len != 0 && data == nullptr)) {
        return false;
    }
    uint64_t fileLength = 0;
    FilePtr file = openForUpdate(_path, fileLength);
    if (!file) {
        return false;
    }

    // Slots are chosen from the file's own table, read now, so a pack changed
    // by another writer or a memory copy of another file cannot mislead us.
    StringHash index = _hash;
    const bool fresh = startsAfresh(file.get(), fileLength, index);

    StringHash::Key key = index.makeKey(name);
    int slot = index.findSaved(key);
    if (slot < 0) {
        slot = index.findFreeSlot(key);
        if (slot < 0) {
            return false;  // full table: nothing written
        }
    }
    index.insertAt(slot, key);

    ObjHead entry = head;
    entry.hashA = key.hashA;
    entry.hashB = key.hashB;
    entry.fileName[sizeof(entry.fileName) - 1] = 0;
    uint64_t entryPos = uint64_t(kEntryTableOffset) + uint64_t(slot) * kEntrySize;

    if (fresh) {
        if (!writeFreshIndex(file.get(), index)) {
            return false;
        }
        if (fileLength < kDataOffset) {
            fileLength = kDataOffset;
        }
    }
    if (!placeMember(file.get(), fresh, entryPos, fileLength, len, entry)) {
        return false;
    }

    // Data first, then the entry, then the slot: a write cut short leaves no
    // entry pointing at bytes that were never written.
    unsigned char rawEntry[kEntrySize];
    encodeHead(entry, rawEntry);
    unsigned char rawSlot[kSlotSize];
    storeLE32(rawSlot, key.hashA);
    storeLE32(rawSlot + 4, key.hashB);
    if (!writeAt(file.get(), uint64_t(kDataOffset) + entry.offset, data, len) ||
        !writeAt(file.get(), entryPos, rawEntry, kEntrySize) ||
        !writeAt(file.get(), uint64_t(kHashTableOffset) + uint64_t(slot) * kSlotSize, rawSlot, kSlotSize)) {
        return false;
    }
    if (std::fflush(file.get()) != 0) {
        return false;
    }
    if (std::fclose(file.release()) != 0) {
        return false;
    }

    _hash = std::move(index);
    indexChanged();
    if (fresh) {
        _header.magic = kMagic;
        _header.flag = 1;
        _header.hashTableSize = StringHash::kTableSize;
    }
    // Reads from a cache must see the cache's own index again; reads from the
    // file go on with the updated one.
    _loaded = _cache == nullptr;
    head.hashA = entry.hashA;
    head.hashB = entry.hashB;
    head.offset = entry.offset;
    return true;
}

void FilePack::getAllfiles(std::vector<ObjHead>& list) {
    list.clear();
    if (!loadHeader(false)) {
        return;
    }
    std::unique_ptr<FileStream> file;
    readEntries(openSource(file), [&list](const EntryView& view) {
        ObjHead head;
        decodeHead(view.raw, head);
        list.push_back(head);
    });
}

bool FilePack::readEntries(Stream* source, const EntryVisitor& visit) {
    std::vector<unsigned char> table(StringHash::kTableSize * kEntrySize);
    if (!readAt(source, kEntryTableOffset, table.data(), static_cast<uint32_t>(table.size()))) {
        return false;
    }
    for (uint32_t i = 0; i < StringHash::kTableSize; ++i) {
        EntryView view;
        view.raw = &table[i * kEntrySize];
        view.size = loadLE32(view.raw + 112);
        // The size first: most slots of a pack are empty. A name must end inside its field.
        const void* end = view.size != 0 ? std::memchr(view.raw + 8, 0, sizeof(ObjHead::fileName)) : nullptr;
        if (end != nullptr) {
            view.fileName = reinterpret_cast<const char*>(view.raw + 8);
            view.nameLength = static_cast<size_t>(static_cast<const char*>(end) - view.fileName);
            view.crc = loadLE32(view.raw + 124);
            visit(view);
        }
    }
    return true;
}

bool FilePack::readAllEntries(const std::string& path, const EntryVisitor& visit) {
    FileStream file(path, "rb");
    unsigned char raw[kHeaderSize];
    if (file.status() != Stream::StatusOpen || file.size() < kDataOffset ||
        !readAt(&file, 0, raw, kHeaderSize) || !headerValid(raw)) {
        return false;
    }
    return readEntries(&file, visit);
}

void FilePack::cache(const void* data, uint32_t len) {
    unCache();
    if (data != nullptr) {
        auto stream = std::make_unique<MemStream>(len);
        if (stream->data() == nullptr || stream->size() != len) {
            return;
        }
        if (len != 0) {
            std::memcpy(stream->data(), data, len);
        }
        _cache = stream.release();
    } else {
        FileStream file(_path, "rb");
        if (file.status() != Stream::StatusOpen) {
            return;
        }
        uint32_t size = file.size();
        auto stream = std::make_unique<MemStream>(size);
        if (stream->data() == nullptr || stream->size() != size) {
            return;
        }
        if (size != 0 && file.read(stream->data(), size) != static_cast<int>(size)) {
            return;
        }
        _cache = stream.release();
    }
    _loaded = false;  // the index comes from the cache from now on
    indexChanged();
}

void FilePack::unCache() {
    if (_cache != nullptr) {
        delete _cache;
        _cache = nullptr;
        _loaded = false;
        indexChanged();
    }
}

}  // namespace Zov
