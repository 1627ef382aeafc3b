#pragma once
// Helpers shared by the pack, archive and resource tests: member writing with
// the entry filled in, over the shared temp-directory and file helpers.
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FilePack.h"
#include "MemStream.h"
#include "SystemUtil.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace PackTest {

namespace fs = std::filesystem;

using ::TempDir;
using ZovTest::readFile;

// Replaces the file with bytes, creating its directories.
inline void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    ZovTest::writeFile(path, bytes);
}

// The entry for content stored under name: zlib-compressed unless the name's
// extension is one that is stored as is. stored receives the bytes to write.
inline Zov::ObjHead makeHead(const std::string& name, const std::string& content, std::string& stored) {
    Zov::ObjHead head;
    std::strncpy(head.fileName, name.c_str(), sizeof(head.fileName) - 1);
    head.compressType = Zov::FilePack::getCompressType(name);
    head.orginalSize = static_cast<uint32_t>(content.size());
    head.crc = Zov::SystemUtil::GeneratorCRC32(content.data(), content.size());
    if (head.compressType == 0) {
        std::vector<unsigned char> out;
        if (!Zov::SystemUtil::zlibCompress(content.data(), content.size(), out)) {
            throw std::runtime_error("compress failed");
        }
        stored.assign(out.begin(), out.end());
    } else {
        stored = content;
    }
    head.size = static_cast<uint32_t>(stored.size());
    return head;
}

// Adds content under name; false when packFile refuses.
inline bool addMember(Zov::FilePack& pack, const std::string& name, const std::string& content) {
    std::string stored;
    Zov::ObjHead head = makeHead(name, content, stored);
    return pack.packFile(name, stored.data(), static_cast<uint32_t>(stored.size()), head);
}

inline bool addMember(const std::string& packPath, const std::string& name, const std::string& content) {
    fs::create_directories(fs::path(packPath).parent_path());
    Zov::FilePack pack(packPath, true);
    return addMember(pack, name, content);
}

// The bytes of the member as open gives them, or "<none>".
inline std::string openText(Zov::FilePack& pack, const std::string& name, bool raw = false,
                            uint32_t start = 0, uint32_t length = Zov::FilePack::kWholeMember) {
    if (!pack.open(name, raw, start, length) || pack.lastStream() == nullptr) {
        return "<none>";
    }
    Zov::MemStream* s = pack.lastStream();
    return std::string(reinterpret_cast<const char*>(s->data()), s->size());
}

}  // namespace PackTest
