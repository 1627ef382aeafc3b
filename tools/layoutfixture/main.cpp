// Writes root-only fixture layouts.
//   layoutfixture DIRECTORY LAYOUT CLASS [BASE]
//     makes DIRECTORY/layout/LAYOUT.ccbi whose root is CLASS built on BASE.
//   layoutfixture --table PanelTable.def DIRECTORY
//     makes one such file per layout name of the panel table, its root the
//     row's binding class name, else its class name (the first row of a
//     layout decides).
//   layoutfixture --layouts TABLE DIRECTORY
//   layoutfixture --pictures TABLE DIRECTORY
//     makes the layouts or the pictures and frame lists of a fixture table
//     (FixtureTables.h).
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "FixtureTables.h"
#include "engine/layout/LayoutFixture.h"

namespace {

// One panel table row, `ZOV_PANEL_ROW(NUMBER, CLASS, "LAYOUT", "ROOT")` with
// blanks anywhere between its pieces, read whole: its class, layout and root.
class RowReader {
  public:
    explicit RowReader(const std::string& line) : _line(line) {}

    bool read(std::string* className, std::string* layout, std::string* root) {
        return word("ZOV_PANEL_ROW(") && digits() && symbol(',') && name(className) && symbol(',') &&
               quoted(layout) && symbol(',') && quoted(root) && symbol(')') && end();
    }

  private:
    static bool blank(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }
    static bool wordByte(char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    }
    void skipBlanks() {
        while (_at < _line.size() && blank(_line[_at])) {
            ++_at;
        }
    }
    bool word(const char* text) {
        const std::string expected(text);
        if (_line.compare(_at, expected.size(), expected) != 0) {
            return false;
        }
        _at += expected.size();
        return true;
    }
    bool symbol(char c) {
        skipBlanks();
        if (_at >= _line.size() || _line[_at] != c) {
            return false;
        }
        ++_at;
        return true;
    }
    bool digits() {
        skipBlanks();
        const size_t start = _at;
        while (_at < _line.size() && _line[_at] >= '0' && _line[_at] <= '9') {
            ++_at;
        }
        return _at > start;
    }
    bool name(std::string* out) {
        skipBlanks();
        const size_t start = _at;
        while (_at < _line.size() && wordByte(_line[_at])) {
            ++_at;
        }
        *out = _line.substr(start, _at - start);
        return _at > start;
    }
    bool quoted(std::string* out) {
        if (!symbol('"')) {
            return false;
        }
        const size_t close = _line.find('"', _at);
        if (close == std::string::npos) {
            return false;
        }
        *out = _line.substr(_at, close - _at);
        _at = close + 1;
        return true;
    }
    bool end() {
        skipBlanks();
        return _at == _line.size();
    }

    const std::string& _line;
    size_t _at = 0;
};

int writeTable(const char* tablePath, const char* directory) {
    std::ifstream table(tablePath);
    if (!table) {
        std::fprintf(stderr, "layoutfixture: cannot read %s\n", tablePath);
        return 1;
    }
    std::set<std::string> written;
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        std::string className;
        std::string layout;
        std::string root;
        if (!RowReader(line).read(&className, &layout, &root)) {
            continue;
        }
        ++rows;
        if (root.empty()) {
            root = className;
        }
        if (layout.empty() || !written.insert(layout).second) {
            continue;
        }
        if (!engine::LayoutFixture::writeRootOnly(directory, layout, root)) {
            std::fprintf(stderr, "layoutfixture: cannot write layout %s\n", layout.c_str());
            return 1;
        }
    }
    if (rows == 0) {
        std::fprintf(stderr, "layoutfixture: no rows in %s\n", tablePath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--table") {
        return writeTable(argv[2], argv[3]);
    }
    if (argc == 4 && (std::string(argv[1]) == "--layouts" || std::string(argv[1]) == "--pictures")) {
        const std::string error = std::string(argv[1]) == "--layouts"
                                      ? layoutfixture::writeLayoutTable(argv[2], argv[3])
                                      : layoutfixture::writePictureTable(argv[2], argv[3]);
        if (!error.empty()) {
            std::fprintf(stderr, "layoutfixture: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr,
                     "usage: %s DIRECTORY LAYOUT CLASS [BASE]\n       %s --table PanelTable.def DIRECTORY\n"
                     "       %s --layouts|--pictures TABLE DIRECTORY\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const bool ok = argc == 5 ? engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3], argv[4])
                              : engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3]);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write layout %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
