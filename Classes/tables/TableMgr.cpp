/*
 * Finds, reads and records the game-design table files. `load` reads the index and calls `init`,
 * which fills `_files` and then runs `load_table` for each table; that calls `fetch` for the bytes
 * and `noteLoad` for the result. The bytes come through the function made by `reader`, which also
 * feeds the script hook. Set the file reader and the hook before calling `load`, since `reader`
 * copies both.
 */
#include "TableMgr.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "Trace.h"
#include "XMLParser.h"

namespace tbx {

mgr::mgr() = default;

mgr::~mgr() = default;

void mgr::loadconfig(const Zov::XMLParser& doc) {
    xmlNodePtr root = doc.root();
    if (root == nullptr) {
        return;
    }
    for (xmlNodePtr file = doc.child(root, "file"); file != nullptr; file = doc.next(file, "file")) {
        // Earlier entries are not cleared, so names from a previously read index stay mapped
        // unless this one replaces them.
        _files[doc.node_attribute(file, "name").str()] = doc.node_attribute(file, "path").str();
    }
}

bool mgr::fetch(const std::string& name, const Reader& reader, std::unique_ptr<unsigned char[]>& buffer,
                int& length) const {
    const auto it = _files.find(name);
    if (it == _files.end() || !reader) {
        return false;
    }
    const std::string& path = it->second;
    // Checked before the reader is called, so a path leading out of the table directory is never
    // opened.
    if (!isSafeTablePath(path)) {
        TRACE("[tbx error] table \"%s\": refused path \"%s\" outside %s.\n", name.c_str(), path.c_str(),
              kTableDir);
        return false;
    }
    unsigned char* raw = nullptr;
    length = 0;
    reader(path, raw, length);
    // The reader signals "no file" by leaving the pointer alone, which is why it starts as null.
    if (raw == nullptr) {
        length = 0;
        return false;
    }
    // Ownership is taken before the length is looked at, so the array is freed on every way out
    // from here.
    buffer.reset(raw);
    if (length < 0) {
        TRACE("[tbx error] table \"%s\": file \"%s\" has a negative length %d.\n", name.c_str(), path.c_str(),
              length);
        // The table is then decoded from zero bytes instead of being reported as missing.
        length = 0;
    }
    return true;
}

void mgr::parseFailed(const std::string& name, int rowsKept) const {
    const auto it = _files.find(name);
    TRACE("[tbx error] table \"%s\": file \"%s\" did not parse whole; keeping %d rows.\n", name.c_str(),
          it != _files.end() ? it->second.c_str() : "", rowsKept);
}

// `load_table` passes `NotListed` for every failed `fetch`, and the real reason is worked out
// here. A listed "../x" becomes `Refused`; a listed "a/x" whose reader gave nothing becomes
// `NoFile`. A later load of the same table overwrites its entry.
void mgr::noteLoad(const std::string& name, Outcome outcome, int rows) {
    if (outcome == Outcome::NotListed) {
        // fetch said no: tell apart its three reasons by what it looked at.
        const auto it = _files.find(name);
        if (it != _files.end()) {
            outcome = isSafeTablePath(it->second) ? Outcome::NoFile : Outcome::Refused;
        }
    }
    _loads[name] = Load{outcome, rows};
}

void mgr::load() {
    std::string text;
    Zov::XMLParser doc;
    // The conditional yields a temporary, a copy of `_fileReader` or the default, which the const
    // reference keeps alive to the end of the function.
    const FileReader& read = _fileReader ? _fileReader : plainFileReader(".");
    if (read(kIndexFile, text) && !text.empty()) {
        doc.load_from_memory(text.data(), text.size());
    }
    // Runs even when the index could not be read, so that each table still gets its entry in
    // `_loads`.
    init(doc, reader());
}

void mgr::setFileReader(FileReader fileReader) {
    _fileReader = std::move(fileReader);
}

void mgr::setScriptHook(ScriptHook hook) {
    _scriptHook = std::move(hook);
}

namespace {

// Reads a whole regular file by its size, handing each step to the caller:
// size(n) gives room for n bytes (null: refuse), read into it, and the count
// actually read (a file that shrank meanwhile yields what it still holds).
// Directories and devices are no table files.
template <class Room>
bool readWholeFile(const std::string& path, Room room, size_t& got) {
    got = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    // Asking the open handle, not the path, ties the size and type to the very file that is read
    // next.
    struct stat st;
    if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        std::fclose(file);
        return false;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    unsigned char* into = room(size);
    // A null from `room` is a refusal only when there are bytes to store; an empty file needs no
    // space.
    if (into == nullptr && size != 0) {
        std::fclose(file);
        return false;
    }
    got = size == 0 ? 0 : std::fread(into, 1, size, file);
    // The error flag has to be read before `fclose` ends the stream. A short read alone is not an
    // error, so callers go by `got`.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

std::string joined(const std::string& baseDir, const std::string& path) {
    return baseDir.empty() ? path : baseDir + "/" + path;
}

}  // namespace

mgr::Reader mgr::reader() const {
    // The returned function captures copies and not `this`, so it stays usable after the manager
    // changes or is gone, and later setter calls do not affect it.
    ScriptHook hook = _scriptHook;
    if (!_fileReader) {
        // The start-up path: each file read by its size straight into the
        // buffer the store decodes and frees, with no copy in between.
        return [hook](const std::string& path, unsigned char*& buffer, int& length) {
            const std::string full = joined(".", std::string(kTableDir) + path);
            std::unique_ptr<unsigned char[]> bytes;
            size_t got = 0;
            const bool read = readWholeFile(
                full,
                [&](size_t size) -> unsigned char* {
                    // The length is handed on as an int, so a larger file is refused before any
                    // memory is taken for it.
                    if (size > static_cast<size_t>(INT_MAX)) {
                        TRACE("[tbx error] table file \"%s\" is too large (%zu bytes).\n", path.c_str(),
                              size);
                        return nullptr;
                    }
                    bytes.reset(new unsigned char[size == 0 ? 1 : size]);
                    return bytes.get();
                },
                got);
            // Returning with `buffer` untouched tells `fetch` there is no file; an empty file
            // counts as none.
            if (!read || got == 0) {
                return;
            }
            if (hook) {
                // Drops the last four characters: "unit.abc" is passed as "unit", while a path
                // shorter than four gives an empty name.
                hook(path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string(),
                     std::string(reinterpret_cast<const char*>(bytes.get()), got));
            }
            // Released only after the hook has run, so the bytes are still freed if the hook
            // throws. From here the caller owns the array.
            buffer = bytes.release();
            length = static_cast<int>(got);
        };
    }
    FileReader read = _fileReader;
    return [read, hook](const std::string& path, unsigned char*& buffer, int& length) {
        std::string bytes;
        if (!read(std::string(kTableDir) + path, bytes) || bytes.empty()) {
            return;
        }
        if (bytes.size() > static_cast<size_t>(INT_MAX)) {
            TRACE("[tbx error] table file \"%s\" is too large (%zu bytes).\n", path.c_str(), bytes.size());
            return;
        }
        if (hook) {
            hook(path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string(), bytes);
        }
        // The receiver frees the buffer with `delete[]`, so the string's content has to be copied
        // into an array of its own.
        buffer = new unsigned char[bytes.size()];
        std::memcpy(buffer, bytes.data(), bytes.size());
        length = static_cast<int>(bytes.size());
    };
}

mgr::FileReader mgr::plainFileReader(const std::string& baseDir) {
    return [baseDir](const std::string& path, std::string& bytes) {
        bytes.clear();
        size_t got = 0;
        const bool read = readWholeFile(
            joined(baseDir, path),
            [&](size_t size) -> unsigned char* {
                // A size the string cannot provide throws; here that becomes an ordinary failed
                // read.
                try {
                    bytes.resize(size);
                } catch (const std::exception&) {
                    return nullptr;
                }
                return reinterpret_cast<unsigned char*>(&bytes[0]);
            },
            got);
        // Cuts the string to the bytes really read, or empties it on failure, so no zero filling
        // from the resize is left over.
        bytes.resize(read ? got : 0);
        return read;
    };
}

// Works on the text alone by counting directory depth. "a/../b" goes 1, 0, 1 and passes;
// "a/../../b" reaches -1 and is refused. Both slash kinds separate, so "..\\x" is refused as well.
bool mgr::isSafeTablePath(const std::string& path) {
    auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    if (!path.empty() && isSeparator(path[0])) {
        return false;
    }
    // A drive prefix ("C:") makes the path absolute on the phone's other builds.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        return false;
    }
    int depth = 0;
    size_t start = 0;
    // `<=` lets the empty piece after a final separator, or of an empty path, run through once; it
    // changes nothing and ends the loop.
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        const size_t len = end - start;
        if (len == 2 && path[start] == '.' && path[start + 1] == '.') {
            if (--depth < 0) {
                return false;
            }
        } else if (len != 0 && !(len == 1 && path[start] == '.')) {
            // Empty pieces and "." add no depth. If they did, "a//../../b" would count one level
            // too many and pass.
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace tbx
