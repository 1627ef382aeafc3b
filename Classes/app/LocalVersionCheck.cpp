/*
 * Decides whether a file named in a version record must be fetched, by comparing size and CRC with
 * the local copies. isNeeded splits the name into a pack and a member, then looks in the update
 * directory and after it in the base directory, through packEntry for packed files and
 * looseMatches for loose ones. Pack existence and pack indexes are cached for the object's
 * lifetime, so later changes to a pack on disk are not noticed. isSafeName judges the form of a
 * record's name on its own.
 */
#include "LocalVersionCheck.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "FileStream.h"
#include "SystemUtil.h"
#include "Trace.h"

namespace Zov {

LocalVersionCheck::LocalVersionCheck(std::string updatePath, std::string basePath)
    : mUpdatePath(std::move(updatePath)), mBasePath(std::move(basePath)) {}

bool LocalVersionCheck::isSafeName(const FileVersion& record) {
    if (!record.hasName()) {
        return false;
    }
    const std::string name = record.name();
    if (name.empty() || name[0] == '/') {
        return false;
    }
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash yields one last empty segment: "a/"
    // gives "a", then "", and is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        // As unsigned char, UTF-8 bytes from 0x80 up pass; as signed values they would be negative
        // and fail the control-character test.
        for (unsigned char c : segment) {
            if (c < 0x20 || c == 0x7F || c == '\\') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

// Splits at the first slash, or at the first backslash if there is no slash. "ui/a/b.png" becomes
// pack "ui.fo" and member "a/b.png" when the base directory holds a non-empty ui.fo; otherwise
// pack is empty and member is the whole path, which marks a loose file.
void LocalVersionCheck::GetFileInfoFromFilePath(const std::string& path, std::string& pack,
                                                std::string& member) {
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
    auto known = mPackExists.find(pack);
    if (known == mPackExists.end()) {
        struct stat st;
        const std::string file = mBasePath + "/" + pack;
        const bool exists = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
        known = mPackExists.emplace(pack, exists).first;
    }
    if (!known->second) {
        member = path;
        pack.clear();
    }
}

// Index and lookup both use this key, so ASCII letter case does not matter when members are
// matched.
std::string LocalVersionCheck::memberKey(const std::string& name) {
    std::string key = FilePack::keyName(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

ObjHead LocalVersionCheck::packEntry(const std::string& path, const std::string& member) {
    auto it = mPacks.find(path);
    if (it == mPacks.end()) {
        // One pass over the pack's entry table instead of an index read per member.
        std::vector<ObjHead> entries;
        FilePack(path, true).getAllfiles(entries);
        std::unordered_map<std::string, ObjHead> index;
        for (const ObjHead& e : entries) {
            // strnlen stops at the array's end if the name fills it without a terminator. For
            // duplicate keys emplace keeps the first entry.
            index.emplace(memberKey(std::string(e.fileName, strnlen(e.fileName, sizeof e.fileName))), e);
        }
        it = mPacks.emplace(path, std::move(index)).first;
    }
    auto entry = it->second.find(memberKey(member));
    return entry == it->second.end() ? ObjHead() : entry->second;
}

// An empty file counts as absent. The size is compared first, so a file of the wrong length is
// refused without being read; present stays true then, which tells isNeeded to stop there.
bool LocalVersionCheck::looseMatches(const std::string& path, const FileVersion& record, bool& present) {
    struct stat st;
    present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (!present) {
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) != record.unpackedSize) {
        return false;
    }
    FileStream file(path, "rb");
    if (file.status() != Stream::StatusOpen) {
        return false;
    }
    std::vector<unsigned char> bytes(record.unpackedSize);
    if (file.read(bytes.data(), record.unpackedSize) != int(record.unpackedSize)) {
        return false;
    }
    return SystemUtil::GeneratorCRC32(bytes.data(), bytes.size()) == record.crc;
}

bool LocalVersionCheck::isNeeded(const FileVersion& record) {
    std::string packName;
    std::string member;
    const std::string name = record.name();
    GetFileInfoFromFilePath(name, packName, member);
    const std::string dirs[] = {mUpdatePath, mBasePath};
    bool needed = true;
    for (size_t i = 0; i < 2; ++i) {
        const bool last = i == 1;
        if (packName.empty()) {
            bool present = false;
            const bool match = looseMatches(dirs[i] + "/" + name, record, present);
            if (!present && !last) {
                continue;
            }
            // A differing copy in the update directory ends the search even if the base copy would
            // match.
            if (!match) {
                break;
            }
        } else {
            const ObjHead head = packEntry(dirs[i] + "/" + packName, member);
            if (head.size == 0 && !last) {
                continue;
            }
            if (head.size != record.size || head.crc != record.crc) {
                break;
            }
        }
        // Never set back to true, so a match in the update directory stands whatever the base
        // directory holds.
        needed = false;
    }
    return needed;
}

}  // namespace Zov
