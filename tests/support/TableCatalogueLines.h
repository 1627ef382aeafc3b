#pragma once
// The table catalogue (TableCatalogue.def) as data a test can walk, and small
// pieces shared by the table schema tests. Needs zov_tbx on the include path.
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ZovTest {

// One catalogue entry: table name, row message name and the key field's type.
struct CatalogueLine {
    const char* table;
    const char* row;
    const char* key;
};

inline const CatalogueLine kCatalogue[] = {
#define TBX_TABLE(table, row, key) {#table, #row, #key},
#include "TableCatalogue.def"
#undef TBX_TABLE
};

// Lines of errors as one failure message, one indented line each.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += "\n  " + l;
    }
    return out;
}

// Reads the "key value" pairs after the word "totals" of an expectations line
// into `totals`. Returns false when the line holds anything else.
inline bool readTotals(std::istringstream& words, std::map<std::string, int>& totals) {
    std::string key;
    int value = 0;
    while (words >> key >> value) {
        totals[key] = value;
    }
    return words.eof();
}

}  // namespace ZovTest
