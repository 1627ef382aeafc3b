#pragma once
// Decides for each record of the server's file list whether the local copies
// already hold it: loose files in the update and base directories, or members
// of the packs there. Pack indexes are read once per check and kept, so a list
// of thousands of members costs one index read per pack, not one per member.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FilePack.h"
#include "FileVersionInfoList.h"

namespace Zov {

class LocalVersionCheck {
  public:
    LocalVersionCheck(std::string updatePath, std::string basePath);

    // Splits a list name into pack file and member. The pack is the text
    // before the earliest '/' (or, without one, the earliest '\\') plus ".fo",
    // when that pack exists in the base directory with a non-zero size (decided
    // once per pack name); otherwise the name is a loose file (pack empty,
    // member = path).
    void GetFileInfoFromFilePath(const std::string& path, std::string& pack, std::string& member);

    // Walks the update directory, then the base directory: the record is needed
    // unless a matching copy is found before any mismatching one; a missing copy
    // in the update directory does not count as a mismatch.
    bool isNeeded(const FileVersion& record);

    // Drops the kept pack indexes (packs may have changed since).
    void beginCheck();

    // True when the name is a plain relative path that stays inside the update
    // directory: terminated, non-empty, no leading '/', no '\\', no control
    // bytes, and no empty, "." or ".." segment.
    static bool isSafeName(const FileVersion& record);

    // True when the name's first path segment is one the client's own code
    // writes in the writable folder the download writes into: the protected
    // store's key and values, the stored settings, the temporary files those
    // two write through (as their owners name them), the save files, the
    // download's own zone configuration and file list, and the folder of the
    // packaged packs' copies ("Root"). A folder of that name would break its
    // owner's writes as surely as a file would replace them. ASCII case is
    // ignored, as the folder may lie on a card whose file system ignores it.
    static bool isPrivateName(const std::string& name);

  private:
    bool looseMatches(const std::string& path, const FileVersion& record, bool& present);
    // The member's entry from the pack at path (the default entry when absent).
    // What the check compares of a pack member's entry (size 0: absent).
    struct Kept {
        uint32_t size = 0;
        uint32_t crc = 0;
    };
    // The member's entry (by its memberKey) from the pack named pack in the
    // update (dir 0) or base (dir 1) directory.
    Kept packEntry(size_t dir, const std::string& pack, const std::string& key);
    // A pack's entries by memberKey: one flat open-addressed table and the
    // keys side by side, built once per pack and check and then only read.
    class PackIndex {
      public:
        // Keeps the first entry of equal keys.
        void add(const std::string& key, Kept kept);
        Kept find(const std::string& key) const;
        bool empty() const { return _count == 0; }

      private:
        struct Cell {
            uint64_t code = 0;
            uint32_t at = 0;      // the key in _keys
            uint32_t length = 0;  // 0: unused (keys are never empty)
            Kept kept;
        };
        size_t probe(uint64_t code, const std::string& key) const;
        std::vector<Cell> _cells;  // a power of two, at most half full
        std::string _keys;
        size_t _count = 0;
    };
    const PackIndex& packIndex(size_t dir, const std::string& pack);
    // Member names as the pack matches them: '/' and '\\' alike, ASCII case ignored.
    static std::string memberKey(const char* name, size_t length);
    const std::string& dir(size_t i) const { return i == 0 ? mUpdatePath : mBasePath; }

    std::string mUpdatePath;
    std::string mBasePath;
    std::unordered_map<std::string, bool> mPackExists;
    // Entry tables by pack file name, for the update and the base directory.
    std::unordered_map<std::string, PackIndex> mPacks[2];
    const std::pair<const std::string, bool>* mLastExists = nullptr;  // in mPackExists
    std::string mLastPack[2];
    const PackIndex* mLastIndex[2] = {nullptr, nullptr};  // of mLastPack, in mPacks
    std::string mPath;                                    // the loose file being checked
    std::vector<unsigned char> mBuffer;                   // its bytes
};

}  // namespace Zov
