/*
 * Turns the index document into a map from table name to file path and supplies the reader through
 * which each table's bytes arrive. load() reads and parses the index, then init() fills the map
 * and loads the tables with the function reader() builds. That function joins a file reader, which
 * fetches the bytes, with an optional script hook, which sees them first. Both must therefore be
 * installed before load() to take effect on it.
 */
#include "TableMgr.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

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
        _files[doc.node_attribute(file, "name").str()] = doc.node_attribute(file, "path").str();
    }
}

void mgr::load() {
    std::string text;
    Zov::XMLParser doc;
    // The conditional yields a temporary function, which the const reference keeps alive until the
    // end of load().
    const FileReader& read = _fileReader ? _fileReader : plainFileReader(".");
    if (read(kIndexFile, text) && !text.empty()) {
        doc.load_from_memory(text.data(), text.size());
    }
    // Runs even when the index could not be read: init() then gets a document with nothing loaded,
    // and tables without a map entry keep their content.
    init(doc, reader());
}

void mgr::setFileReader(FileReader fileReader) {
    _fileReader = std::move(fileReader);
}

void mgr::setScriptHook(ScriptHook hook) {
    _scriptHook = std::move(hook);
}

// The returned function holds its own copies of the file reader and hook, so later calls to the
// setters don't change a reader already handed out.
mgr::Reader mgr::reader() const {
    FileReader read = _fileReader ? _fileReader : plainFileReader(".");
    ScriptHook hook = _scriptHook;
    return [read, hook](const std::string& path, unsigned char*& buffer, int& length) {
        std::string bytes;
        if (!read(std::string(kTableDir) + path, bytes) || bytes.empty()) {
            // Leaving buffer untouched is the failure signal: load_table starts it at nullptr and
            // skips the table if it still is.
            return;
        }
        // The length travels as an int, so a larger size would not survive the cast below.
        if (bytes.size() > static_cast<size_t>(INT_MAX)) {
            TRACE("[tbx error] table file \"%s\" is too large (%zu bytes).\n", path.c_str(), bytes.size());
            return;
        }
        if (hook) {
            // A path "unitdata.tbx" reaches the hook as "unitdata"; one shorter than four
            // characters gives an empty name.
            hook(path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string(), bytes);
        }
        buffer = new unsigned char[bytes.size()];
        std::memcpy(buffer, bytes.data(), bytes.size());
        length = static_cast<int>(bytes.size());
    };
}

mgr::FileReader mgr::plainFileReader(const std::string& baseDir) {
    return [baseDir](const std::string& path, std::string& bytes) {
        std::ifstream in(baseDir.empty() ? path : baseDir + "/" + path, std::ios::binary);
        if (!in) {
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Reaching the end of the file is normal here, so just a hard read error counts as
        // failure; an empty file still returns true.
        return !in.bad();
    };
}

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
    // Counts how many directories deep the path is after each segment: "a/../b" goes 1, 0, 1 and
    // passes, while "a/../../b" goes 1, 0, -1 and is refused. Empty and "." segments leave the
    // depth alone.
    int depth = 0;
    size_t start = 0;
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
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace tbx
