/*
 * Tells for a listed record whether it must be fetched, by comparing size and CRC with the copies
 * in two directories. isNeeded lets GetFileInfoFromFilePath choose between a loose file and a pack
 * member, then asks looseMatches or packEntry, update directory first. Pack tables are read on
 * first use into mPacks and reached again through mLastIndex; beginCheck drops both before a new
 * pass. The caches, the path and the read buffer are shared between calls without a lock, so one
 * object must not be used by two threads at once. The two static name tests are separate: isNeeded
 * does not call them.
 */
#include "LocalVersionCheck.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "HttpDownloadService.h"
#include "ResourceManager.h"
#include "StringUtil.h"
#include "SystemUtil.h"
#include "Trace.h"
#include "engine/files/UserDefault.h"
#include "gamedata.h"
#include "platform/ProtectedStore.h"

namespace Zov {

LocalVersionCheck::LocalVersionCheck(std::string updatePath, std::string basePath)
    : mUpdatePath(std::move(updatePath)), mBasePath(std::move(basePath)) {}

void LocalVersionCheck::beginCheck() {
    for (size_t i = 0; i < 2; ++i) {
        mPacks[i].clear();
        // These pointers aim into mPacks, so they are reset together with the maps; one left
        // behind would dangle. mPackExists is not cleared here, which keeps mLastExists valid.
        mLastIndex[i] = nullptr;
    }
}

bool LocalVersionCheck::isSafeName(const FileVersion& record) {
    if (!record.hasName()) {
        return false;
    }
    const std::string name = record.name();
    if (name.empty() || name[0] == '/') {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing slash is noticed: for "a/" the second turn starts at 2,
    // equal to the size, and finds an empty segment, which is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        // Read as unsigned, bytes from 0x80 up pass, so UTF-8 names are accepted; as signed chars
        // they would be negative and fall below 0x20.
        for (unsigned char c : segment) {
            if (c < 0x20 || c == 0x7F || c == '\\') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

bool LocalVersionCheck::isPrivateName(const std::string& name) {
    const auto lowered = [](std::string text) {
        StringUtil::toLowerCase(text);
        return text;
    };
    using engine::UserDefault;
    using platform::ProtectedStore;
    // Each owner names the temporary it writes through; the download's own
    // temporaries are names no entry can hold.
    static const std::vector<std::string> owned = [&lowered] {
        // Built on the first call and reused afterwards. The names are stored lowered because they
        // are compared with a lowered segment.
        std::vector<std::string> names;
        for (const std::string& own : {
                 std::string(ProtectedStore::kKeyFile),
                 ProtectedStore::temporaryOf(ProtectedStore::kKeyFile),
                 std::string(ProtectedStore::kDataFile),
                 ProtectedStore::temporaryOf(ProtectedStore::kDataFile),
                 std::string(UserDefault::FILE_NAME),
                 UserDefault::temporaryOf(UserDefault::FILE_NAME),
                 std::string(HttpDownloadService::kZoneFile),
                 std::string(HttpDownloadService::kFileList),
                 // The folder of the packaged packs' copies, each rewritten at
                 // every start beside its own temporary.
                 std::string(ResourceManager::ROOT_RESOURCE_GROUP_NAME),
             }) {
            names.push_back(lowered(own));
        }
        return names;
    }();
    // The first segment is what lands in the writable folder itself: an entry
    // "protected.dat/x" makes a folder where the store's file must go.
    const std::string first = lowered(name.substr(0, name.find_first_of("/\\")));
    if (std::find(owned.begin(), owned.end(), first) != owned.end()) {
        return true;
    }
    return gamedata::isSaveFileName(first);
}

void LocalVersionCheck::GetFileInfoFromFilePath(const std::string& path, std::string& pack,
                                                std::string& member) {
    // "ui/a/b.png" gives pack "ui.fo" and member "a/b.png" when that pack is found; if it is not,
    // the pack comes back empty and the member is the whole "ui/a/b.png".
    size_t sep = path.find('/');
    if (sep == std::string::npos) {
        sep = path.find('\\');
    }
    pack = sep == std::string::npos ? std::string() : path.substr(0, sep);
    TRACE("PAKINFO: %s", pack.c_str());
    if (sep == std::string::npos) {
        member = path;
        pack.clear();
        return;
    }
    member = path.substr(sep + 1);
    pack += ".fo";
    // Lists run pack by pack: the last pack asked about is compared first.
    if (mLastExists == nullptr || pack != mLastExists->first) {
        auto known = mPackExists.find(pack);
        if (known == mPackExists.end()) {
            struct stat st;
            const std::string file = mBasePath + "/" + pack;
            const bool exists = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
            known = mPackExists.emplace(pack, exists).first;
        }
        // Points at the map's own element, which later insertions do not move, so the shortcut
        // stays good while other packs are added.
        mLastExists = &*known;
    }
    if (!mLastExists->second) {
        member = path;
        pack.clear();
    }
}

std::string LocalVersionCheck::memberKey(const char* name, size_t length) {
    // One pass: '/' read as '\\' and ASCII letters upper-cased, as the pack keys names.
    std::string key(name, length);
    // "a/b.png" becomes "A\B.PNG". The letters are changed by hand, so the locale has no say and
    // bytes above ASCII stay as they are.
    for (char& c : key) {
        if (c == '/') {
            c = '\\';
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

// Linear probing: starts at the hash's low bits and steps on, wrapping at the end, until it meets
// the key or a free cell, whose index tells add where to store and find that the key is absent.
// The table must not be empty, or the mask is meaningless, and must have a free cell, or a search
// for an absent key would never end.
size_t LocalVersionCheck::PackIndex::probe(uint64_t code, const std::string& key) const {
    const size_t mask = _cells.size() - 1;
    for (size_t i = static_cast<size_t>(code) & mask;; i = (i + 1) & mask) {
        const Cell& cell = _cells[i];
        if (cell.length == 0 || (cell.code == code && cell.length == key.size() &&
                                 std::memcmp(_keys.data() + cell.at, key.data(), key.size()) == 0)) {
            return i;
        }
    }
}

void LocalVersionCheck::PackIndex::add(const std::string& key, Kept kept) {
    if (key.empty() || key.size() > UINT32_MAX || _keys.size() > UINT32_MAX - key.size()) {
        return;  // a pack name field holds at most 99 bytes
    }
    // Grows before the probe, so that the table has cells and stays at most half full: the first
    // key makes 64 cells, and the 33rd, since 33 * 2 exceeds 64, makes 128. Old cells are placed
    // again by their stored hash without comparing keys, as they are already distinct; _keys is
    // untouched, so their offsets still hold.
    if ((_count + 1) * 2 > _cells.size()) {
        std::vector<Cell> old;
        old.swap(_cells);
        _cells.resize(old.empty() ? 64 : old.size() * 2);
        const size_t mask = _cells.size() - 1;
        for (const Cell& cell : old) {
            if (cell.length != 0) {
                size_t i = static_cast<size_t>(cell.code) & mask;
                while (_cells[i].length != 0) {
                    i = (i + 1) & mask;
                }
                _cells[i] = cell;
            }
        }
    }
    const uint64_t code = std::hash<std::string>()(key);
    Cell& cell = _cells[probe(code, key)];
    if (cell.length != 0) {
        return;
    }
    cell.code = code;
    // The offset is taken before the key is appended, so it marks the key's first byte. Being an
    // offset and not a pointer, it survives a reallocation of _keys.
    cell.at = static_cast<uint32_t>(_keys.size());
    cell.length = static_cast<uint32_t>(key.size());
    cell.kept = kept;
    _keys += key;
    ++_count;
}

LocalVersionCheck::Kept LocalVersionCheck::PackIndex::find(const std::string& key) const {
    // With no key added there are no cells, and probe may not be called on an empty table.
    if (_count == 0) {
        return Kept();
    }
    const Cell& cell = _cells[probe(std::hash<std::string>()(key), key)];
    return cell.length != 0 ? cell.kept : Kept();
}

const LocalVersionCheck::PackIndex& LocalVersionCheck::packIndex(size_t dir, const std::string& pack) {
    auto& packs = mPacks[dir];
    auto it = packs.find(pack);
    if (it == packs.end()) {
        // One pass over the pack's entry table instead of an index read per member.
        PackIndex index;
        FilePack::readAllEntries(this->dir(dir) + "/" + pack, [&index](const FilePack::EntryView& e) {
            index.add(memberKey(e.fileName, e.nameLength), Kept{e.size, e.crc});
        });
        // An index that ended up without entries is kept as well, so such a pack is not read again
        // for every member during the same check.
        it = packs.emplace(pack, std::move(index)).first;
    }
    return it->second;
}

LocalVersionCheck::Kept LocalVersionCheck::packEntry(size_t dir, const std::string& pack,
                                                     const std::string& key) {
    // Lists run pack by pack: the index of the last pack is kept at hand
    // (elements of an unordered_map stay where they are).
    if (mLastIndex[dir] == nullptr || pack != mLastPack[dir]) {
        mLastIndex[dir] = &packIndex(dir, pack);
        mLastPack[dir] = pack;
    }
    return mLastIndex[dir]->find(key);
}

bool LocalVersionCheck::looseMatches(const std::string& path, const FileVersion& record, bool& present) {
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // An empty file counts as absent where a later folder may still hold the
    // file; in the last folder it is compared like any other (an empty file
    // may be listed).
    present = exists && st.st_size > 0;
    if (!exists) {
        return false;
    }
    // Comparing sizes first spares reading a file that cannot match, and it bounds the buffer
    // below by the size on disk instead of by the list's claim alone.
    if (static_cast<uint64_t>(st.st_size) != record.unpackedSize) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // One buffer for the whole check: records are read one after another.
    mBuffer.resize(record.unpackedSize);
    size_t got = 0;
    while (got < mBuffer.size()) {
        const ssize_t n = ::read(fd, mBuffer.data() + got, mBuffer.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 means the file ended sooner than stat reported; the short count is then
        // refused after the loop.
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != mBuffer.size()) {
        return false;
    }
    return SystemUtil::GeneratorCRC32(mBuffer.data(), mBuffer.size()) == record.crc;
}

bool LocalVersionCheck::isNeeded(const FileVersion& record) {
    std::string packName;
    std::string member;
    const std::string name = record.name();
    GetFileInfoFromFilePath(name, packName, member);
    const std::string key = packName.empty() ? std::string() : memberKey(member.data(), member.size());
    // Turns false at the first matching copy and is never set back, so a differing base copy does
    // no harm once the update copy matched. The other way round, a differing update copy leaves
    // the loop at once with true, even if the base copy would match.
    bool needed = true;
    for (size_t i = 0; i < 2; ++i) {
        const bool last = i == 1;
        if (packName.empty()) {
            bool present = false;
            mPath.assign(dir(i)).append("/").append(name);
            const bool match = looseMatches(mPath, record, present);
            if (!present && !last) {
                continue;
            }
            if (!match) {
                break;
            }
        } else {
            const Kept head = packEntry(i, packName, key);
            // Size 0 marks an absent member: in the update directory the search moves on to the
            // base pack, while in the base directory the default entry is compared like a found
            // one.
            if (head.size == 0 && !last) {
                continue;
            }
            // Members are compared by record.size, loose files by record.unpackedSize; the CRC is
            // the one the pack's table holds, so no member data is read.
            if (head.size != record.size || head.crc != record.crc) {
                break;
            }
        }
        needed = false;
    }
    return needed;
}

}  // namespace Zov
