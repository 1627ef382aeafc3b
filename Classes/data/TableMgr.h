#pragma once
// The loader of the game-design tables. It reads the table index
// "datas/tbx/tbx.xml" into a map from table name ("pb.unitdata") to file path
// and fills every table of the catalogue, in catalogue order, from its file.
// It owns no table: the tables live in tbx::tables and are read through the
// accessors of TableCatalogue.h.
//
// Files come in through a reader, so the start-up code decides where bytes come
// from (plain files by default, the resource manager later) and which tables
// the scripts also receive (the script hook, behind Lua's "loadtbx").
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Singleton.h"
#include "TableStore.h"
#include "Trace.h"

namespace Zov {
class XMLParser;
}

namespace tbx {

class mgr : public Zov::Singleton<mgr, Zov::SingletonFactory<mgr>> {
  public:
    // Given a path from the index, either sets buffer to a new[] array holding
    // the whole table file and length to its size, or leaves both untouched.
    // The store takes the array and frees it with delete[] once decoded.
    using Reader = std::function<void(const std::string& path, unsigned char*& buffer, int& length)>;
    // Reads a whole file by path into bytes; false when it cannot be read.
    using FileReader = std::function<bool(const std::string& path, std::string& bytes)>;
    // Receives each table file read with a non-empty content, before the store
    // decodes it: the script-side name (the path without its last four
    // characters, the extension) and the file's bytes. The installer decides
    // which names go on to the scripts (those registered for "loadtbx").
    using ScriptHook = std::function<void(const std::string& name, const std::string& bytes)>;

    static constexpr const char* kTableDir = "datas/tbx/";
    static constexpr const char* kIndexFile = "datas/tbx/tbx.xml";

    mgr();
    ~mgr() override;

    // Fills the table-file map from the index document, then loads the tables
    // in catalogue order, one load_table each. Defined with the catalogue.
    void init(const Zov::XMLParser& doc, const Reader& reader);

    // Adds the "file" children of the index document's root to the map (a
    // later entry of a name replaces the earlier path). Without a root the map
    // stays as it is.
    void loadconfig(const Zov::XMLParser& doc);

    // Loads one table from the file the map names for it. No entry, a refused
    // path or no buffer from the reader: the table stays as it is.
    template <class T, class Row>
    void load_table(const std::string& name, table<T, Row>& tab, const Reader& reader);

    const std::map<std::string, std::string>& files() const { return _files; }

    // The start-up path: reads the index through the file reader, parses it and
    // runs init with reader(). A missing or broken index loads nothing.
    void load();

    // The file reader used by reader() and load(); default plainFileReader(".").
    // An empty function restores the default.
    void setFileReader(FileReader fileReader);
    // The script hook used by reader(); empty (no hand-off) by default.
    void setScriptHook(ScriptHook hook);

    // A Reader over the file reader: reads kTableDir + path, passes a non-empty
    // content to the script hook, then hands it to the store.
    Reader reader() const;

    // Reads files below baseDir (paths are relative to it).
    static FileReader plainFileReader(const std::string& baseDir);

    // True when path stays inside the table directory: relative, no drive or
    // root, and no ".." that climbs above its start.
    static bool isSafeTablePath(const std::string& path);

  private:
    std::map<std::string, std::string> _files;  // table name -> path under kTableDir
    FileReader _fileReader;
    ScriptHook _scriptHook;
};

template <class T, class Row>
void mgr::load_table(const std::string& name, table<T, Row>& tab, const Reader& reader) {
    const auto it = _files.find(name);
    if (it == _files.end() || !reader) {
        return;
    }
    const std::string& path = it->second;
    if (!isSafeTablePath(path)) {
        TRACE("[tbx error] table \"%s\": refused path \"%s\" outside %s.\n", name.c_str(), path.c_str(),
              kTableDir);
        return;
    }
    unsigned char* buffer = nullptr;
    int length = 0;
    reader(path, buffer, length);
    if (buffer == nullptr) {
        return;
    }
    const std::unique_ptr<unsigned char[]> owned(buffer);
    if (length < 0) {
        TRACE("[tbx error] table \"%s\": file \"%s\" has a negative length %d.\n", name.c_str(), path.c_str(),
              length);
        length = 0;
    }
    if (!tab.load(owned.get(), length)) {
        TRACE("[tbx error] table \"%s\": file \"%s\" did not parse whole; keeping %d rows.\n", name.c_str(),
              path.c_str(), tab.datas_size());
    }
}

}  // namespace tbx
