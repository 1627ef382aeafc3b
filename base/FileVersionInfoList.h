#pragma once
// The update server's file list, "flist.dat": one record per downloadable file
// with its name, sizes, CRC-32 and compression. The update service stores the
// list it downloads and reads it back through this class to decide what is
// missing or stale. The layout is in FORMAT.flist.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileStream.h"

namespace Zov {

// One record of the list (144 bytes on disk, little-endian).
struct FileVersion {
    static constexpr size_t kNameSize = 128;
    static constexpr size_t kRecordSize = 144;
    static constexpr size_t kCopiedSize = 142;  // a copy carries these; the rest is reserved

    char fileName[kNameSize] = {};  // zero-terminated path relative to the update directory
    uint32_t size = 0;              // bytes as served (compressed size for zlib files)
    uint32_t crc = 0;               // CRC-32 of the uncompressed contents
    uint32_t unpackedSize = 0;      // bytes of the uncompressed contents
    uint8_t updateFlag = 0;         // ordering key of Sort
    uint8_t compressType = 0;       // 0: served as a zlib stream; other: served as is
    uint8_t reserved[2] = {};

    // False when the name field holds no terminating zero: such a record has no
    // usable name and callers must refuse it.
    bool hasName() const;
    // The name up to its terminator, never reading past the field.
    std::string name() const;
    // Sets the name, truncated to 127 bytes; the rest of the field is zeroed.
    void setName(const std::string& text);

    // Decodes one on-disk record; bytes past `length` read as zero.
    static FileVersion decode(const unsigned char* bytes, size_t length);
    // Encodes into exactly kRecordSize bytes; the reserved bytes are written zero.
    void encode(unsigned char out[kRecordSize]) const;
};

// The in-memory list over one file. The stream is opened read-write when the
// object is built (the file is created when missing); nothing is read until Load.
class FileVersionInfoList final {
  public:
    explicit FileVersionInfoList(const std::string& path);
    ~FileVersionInfoList();
    FileVersionInfoList(const FileVersionInfoList&) = delete;
    FileVersionInfoList& operator=(const FileVersionInfoList&) = delete;

    // Appends the file's records (those already held stay). Reads at most the
    // stored count, and stops early at the end of the file, so a count larger
    // than the records present yields only those present. False when the file
    // could not be opened (the list is then unchanged).
    virtual bool Load();
    // Writes the count and every record from offset 0. The file is not truncated:
    // bytes past the new end stay and readers skip them by the count.
    virtual bool Save();

    // Orders by ascending updateFlag (unstable).
    void Sort();
    // The earliest record whose name equals `name` exactly, or null.
    const FileVersion* GetFileVersionRecord(const std::string& name) const;
    // Overwrites the record of the same name, else appends it.
    void AddFileVersionRecord(const FileVersion& record);
    // Removes the earliest record of that name; nothing when there is none.
    void RemoveFileVersionRecord(const std::string& name);
    void Clear() { _records.clear(); }
    bool IsEmpty() const { return _records.empty(); }

    size_t count() const { return _records.size(); }
    const std::vector<FileVersion>& records() const { return _records; }

  private:
    std::vector<FileVersion> _records;
    FileStream _stream;
};

}  // namespace Zov
