#pragma once
// Expected table schemas, read from readable text files, and the checks that
// compare a registered schema file with them. The conformance test walks the
// catalogue with these; each group of tables keeps its expectations in its own
// file (data/schemas_<group>.txt), so a new group only adds a file.
//
// File format (blank lines and lines starting with '#' are ignored):
//
//   totals tables 49 fields 367 uint32 227 string 107 float 29 int32 4
//   table unitstar star 4
//     1 tbxid uint32
//     2 id uint32
//     ...
//
// "totals" states what the tables of the file add up to; "table" gives the table
// name, the row name and the field count, followed by one line per field.
#include <map>
#include <string>
#include <vector>

namespace google::protobuf {
class FileDescriptor;
}

namespace ZovTest {

struct FieldExpect {
    int number = 0;
    std::string name;
    std::string type;  // protobuf type name: uint32, int32, string, float ...
};

struct TableExpect {
    std::string table;
    std::string row;
    int fieldCount = 0;
    std::vector<FieldExpect> fields;
    std::string where;  // file:line of the "table" line, for messages
};

struct ExpectFile {
    std::string path;
    std::map<std::string, int> totals;  // "tables", "fields" and per type
    std::vector<TableExpect> tables;
};

// Reads one expectations file; format errors are appended to `errors`.
ExpectFile readExpectFile(const std::string& path, std::vector<std::string>& errors);

// Reads every data/schemas_*.txt under `dir`, sorted by name.
std::vector<ExpectFile> readExpectDir(const std::string& dir, std::vector<std::string>& errors);

// Compares a schema file with its expectation: the file, the table message, the
// row message and every row field. Returns one line per difference.
std::vector<std::string> checkTableSchema(const google::protobuf::FileDescriptor* file,
                                          const TableExpect& want);

// Checks that the tables of `f` add up to its declared totals.
std::vector<std::string> checkTotals(const ExpectFile& f);

}  // namespace ZovTest
