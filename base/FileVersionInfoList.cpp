/*
 * Keeps a list of fixed 144-byte records in memory and moves it to and from one file as a 4-byte
 * count followed by the records. Load and Save each rewind the same stream first, so they can be
 * called in either order, and edits reach the file only through Save. Load does not merge
 * duplicate names; lookup, replacement and removal act on the first match in the current order,
 * which Sort can change.
 */
#include "FileVersionInfoList.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"

namespace Zov {

namespace {

// Gives 128 when the field holds no zero, so callers never run past it.
size_t nameLength(const char* field) {
    const void* end = std::memchr(field, 0, FileVersion::kNameSize);
    return end == nullptr ? FileVersion::kNameSize
                          : static_cast<size_t>(static_cast<const char*>(end) - field);
}

// Lengths are compared first, so a stored "a.fo2" does not match "a.fo".
bool sameName(const FileVersion& record, const std::string& name) {
    const size_t n = nameLength(record.fileName);
    return n == name.size() && std::memcmp(record.fileName, name.data(), n) == 0;
}

}  // namespace

bool FileVersion::hasName() const {
    return std::memchr(fileName, 0, kNameSize) != nullptr;
}

std::string FileVersion::name() const {
    return std::string(fileName, nameLength(fileName));
}

// Clearing first and copying at most 127 bytes keeps the last byte zero: a 200-byte text keeps its
// first 127.
void FileVersion::setName(const std::string& text) {
    std::memset(fileName, 0, kNameSize);
    std::memcpy(fileName, text.data(), std::min(text.size(), kNameSize - 1));
}

FileVersion FileVersion::decode(const unsigned char* bytes, size_t length) {
    // Decoding from a zeroed full-size copy lets the fixed offsets below be read even when length
    // is short.
    unsigned char raw[kRecordSize] = {};
    std::memcpy(raw, bytes, std::min(length, kRecordSize));
    FileVersion r;
    std::memcpy(r.fileName, raw, kNameSize);
    r.size = loadLE32(raw + 128);
    r.crc = loadLE32(raw + 132);
    r.unpackedSize = loadLE32(raw + 136);
    r.updateFlag = raw[140];
    r.compressType = raw[141];
    r.reserved[0] = raw[142];
    r.reserved[1] = raw[143];
    return r;
}

void FileVersion::encode(unsigned char out[kRecordSize]) const {
    std::memcpy(out, fileName, kNameSize);
    storeLE32(out + 128, size);
    storeLE32(out + 132, crc);
    storeLE32(out + 136, unpackedSize);
    out[140] = updateFlag;
    out[141] = compressType;
    out[142] = 0;
    out[143] = 0;
}

FileVersionInfoList::FileVersionInfoList(const std::string& path) : _stream(path) {}

FileVersionInfoList::~FileVersionInfoList() {
    _stream.close();
}

bool FileVersionInfoList::Load() {
    if (_stream.status() != Stream::StatusOpen || !_stream.seek(0, Stream::SeekStart)) {
        return false;
    }
    // Zeroed because a file of 1 to 3 bytes fills only part of the count.
    unsigned char head[4] = {};
    if (_stream.read(head, sizeof head) <= 0) {
        return true;  // an empty file is an empty list
    }
    const uint32_t count = loadLE32(head);
    // Reserve only what the file can hold, never what the count claims.
    const size_t fit = _stream.size() / FileVersion::kRecordSize + 1;
    // A 292-byte file (4 + 2 * 144) gives fit = 3, so a count of a million reserves room for at
    // most 3 more.
    _records.reserve(_records.size() + std::min<size_t>(count, fit));
    for (uint32_t i = 0; i < count; ++i) {
        // Cleared for each record, so one cut off by the end of the file is kept with its missing
        // bytes as zero.
        unsigned char raw[FileVersion::kRecordSize] = {};
        const int got = _stream.read(raw, sizeof raw);
        if (got <= 0) {
            break;
        }
        _records.push_back(FileVersion::decode(raw, sizeof raw));
    }
    return true;
}

bool FileVersionInfoList::Save() {
    if (_stream.status() != Stream::StatusOpen || !_stream.seek(0, Stream::SeekStart)) {
        return false;
    }
    unsigned char head[4];
    storeLE32(head, static_cast<uint32_t>(_records.size()));
    bool ok = _stream.write(head, sizeof head) == int(sizeof head);
    for (const FileVersion& r : _records) {
        unsigned char raw[FileVersion::kRecordSize];
        r.encode(raw);
        // After a failed write the remaining ones are skipped, but what was already written stays
        // in the file.
        ok = ok && _stream.write(raw, sizeof raw) == int(sizeof raw);
    }
    _stream.flush();
    return ok;
}

void FileVersionInfoList::Sort() {
    std::sort(_records.begin(), _records.end(),
              [](const FileVersion& a, const FileVersion& b) { return a.updateFlag < b.updateFlag; });
}

// The result points into the vector: adding, removing, sorting, loading or clearing can invalidate
// it.
const FileVersion* FileVersionInfoList::GetFileVersionRecord(const std::string& name) const {
    for (const FileVersion& r : _records) {
        if (sameName(r, name)) {
            return &r;
        }
    }
    return nullptr;
}

void FileVersionInfoList::AddFileVersionRecord(const FileVersion& record) {
    // Copied before the list is touched, so record may itself be an element of it.
    FileVersion copy = record;
    copy.reserved[0] = copy.reserved[1] = 0;
    const std::string name = record.name();
    for (FileVersion& r : _records) {
        if (sameName(r, name)) {
            r = copy;
            return;
        }
    }
    _records.push_back(copy);
}

void FileVersionInfoList::RemoveFileVersionRecord(const std::string& name) {
    for (auto it = _records.begin(); it != _records.end(); ++it) {
        if (sameName(*it, name)) {
            _records.erase(it);
            // Must leave here, since erase invalidates the iterator.
            return;
        }
    }
}

}  // namespace Zov
