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
    // in catalogue order, one load_table each (TableLoad.cpp).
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

    // What the last load_table of a table found. The store reports none of it
    // and loads on regardless; whoever judges a start reads it (the desktop
    // host names the tables a start left empty or refused).
    enum class Outcome {
        NotListed,  // no entry in the index
        NoFile,     // the reader gave no bytes (missing or empty file)
        Refused,    // a path outside kTableDir, or a file that did not parse whole
        Loaded,     // the file parsed whole
    };
    struct Load {
        Outcome outcome = Outcome::NotListed;
        int rows = 0;  // rows the table holds after the load
    };
    // One entry per table name load_table was called with (init: the catalogue).
    const std::map<std::string, Load>& loads() const { return _loads; }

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
    // The part of load_table that does not depend on the table's type: the
    // map entry, the path check and the reader call. False when there is
    // nothing to decode; otherwise buffer holds length (>= 0) bytes.
    bool fetch(const std::string& name, const Reader& reader, std::unique_ptr<unsigned char[]>& buffer,
               int& length) const;
    void parseFailed(const std::string& name, int rowsKept) const;
    // Notes why the table is as it is; Outcome::NotListed when fetch found no entry.
    void noteLoad(const std::string& name, Outcome outcome, int rows);

    std::map<std::string, std::string> _files;  // table name -> path under kTableDir
    std::map<std::string, Load> _loads;         // table name -> what its last load found
    FileReader _fileReader;
    ScriptHook _scriptHook;
};

template <class T, class Row>
void mgr::load_table(const std::string& name, table<T, Row>& tab, const Reader& reader) {
    std::unique_ptr<unsigned char[]> buffer;
    int length = 0;
    if (!fetch(name, reader, buffer, length)) {
        noteLoad(name, Outcome::NotListed, tab.datas_size());
        return;
    }
    if (!tab.load(buffer.get(), length)) {
        parseFailed(name, tab.datas_size());
        noteLoad(name, Outcome::Refused, tab.datas_size());
        return;
    }
    noteLoad(name, Outcome::Loaded, tab.datas_size());
}

}  // namespace tbx
