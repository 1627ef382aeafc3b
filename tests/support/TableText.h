#pragma once
// Builds game-design table data files from protobuf text format, so a test
// writes its table fixture as readable text:
//
//   ZovTest::writeTableFile(dir / "unitstar.bytes", "unitstar",
//                           "datas { tbxid: 1 grow_value: 1.5 }");
//
// The text is one table message (rows in `datas`). Fields left out stay absent,
// as in a data file with missing columns: the bytes are written partially and
// the store's parse then reports the missing required fields.
#include <filesystem>
#include <string>

namespace ZovTest {

// Wire bytes of the table message `table` ("unitdata" or "pb.unitdata") parsed
// from `text`. Throws std::runtime_error naming the table, and the line and
// column of each error, when the table is unknown or the text does not parse.
std::string tableBytesFromText(const std::string& table, const std::string& text);

// Writes tableBytesFromText(table, text) to `path` (parent directories are
// created). Throws std::runtime_error when the file cannot be written.
void writeTableFile(const std::filesystem::path& path, const std::string& table, const std::string& text);

// As tableBytesFromText, but every required field a row (or a message in it)
// leaves out is written with its declared default, so each row is whole and
// the loader accepts it: a sample table names only the columns it means.
std::string wholeTableBytesFromText(const std::string& table, const std::string& text);
void writeWholeTableFile(const std::filesystem::path& path, const std::string& table,
                         const std::string& text);

}  // namespace ZovTest
