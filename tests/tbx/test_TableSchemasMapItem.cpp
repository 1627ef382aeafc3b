// Conformance of the map, mode and item table schemas, and of the catalogue as a
// whole: the catalogue against an independent listing of all tables in load
// order, the field totals of the two groups, the serialised descriptor sizes the
// item schemas must keep to the byte, and a two-row text fixture of every map,
// mode and item table written through the table-text helper.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileContents.h"
#include "support/TableCatalogueLines.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "tbx/TableSchemaCheck.h"

namespace gp = google::protobuf;
namespace fs = std::filesystem;

namespace {

using ZovTest::CatalogueLine;
using ZovTest::joined;
using ZovTest::kCatalogue;

// The folder is joined with "/" and a file name wherever it is used, so the macro needs no slash
// at its end.
const std::string kData = ZOV_TEST_DATA_DIR;

// Finds the row message through the descriptors compiled into this program, so a schema that is
// not linked in is not found. A table schema must hold exactly one message, the table, with
// exactly one message nested in it, the row. Any other shape gives a null pointer, which the
// caller must check before it reads the row.
const gp::Descriptor* rowType(const std::string& table) {
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(table + ".proto");
    if (file == nullptr || file->message_type_count() != 1 ||
        file->message_type(0)->nested_type_count() != 1) {
        return nullptr;
    }
    return file->message_type(0)->nested_type(0);
}

// One line of data/catalogue.txt: position, table, row, row fields, key type.
struct ListedTable {
    // Counted from 1, so it is one more than the index in the listing.
    int position = 0;
    std::string table;
    std::string row;
    int fields = 0;
    // The type's name as the descriptor spells it, such as "uint32", because it is compared with
    // type_name() of the row's first field.
    std::string key;
};

// Faults are gathered in errors and reading goes on, so one run reports all bad lines. A file that
// cannot be opened adds its error, then the loop ends at once and the listing is empty. Callers
// must therefore look at errors before they use the result.
std::vector<ListedTable> readListing(std::map<std::string, int>& totals, std::vector<std::string>& errors) {
    const std::string path = kData + "/catalogue.txt";
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot read");
    }
    std::vector<ListedTable> out;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream words(line);
        std::string first;
        // A blank line yields no word and is skipped. The order of the two tests matters: first[0]
        // is looked at only once a word has been read.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        if (first == "totals") {
            ZovTest::readTotals(words, totals);
            continue;
        }
        ListedTable t;
        std::string extra;
        std::istringstream pos(first);
        // The first word must be a number to its end: "12" reads up to the end of the stream and
        // sets eof, while "12x" stops at the x and is refused. A sixth word on the line is refused
        // too, so a row name with a space in it cannot shift the columns unseen.
        if (!(pos >> t.position) || !pos.eof() || !(words >> t.table >> t.row >> t.fields >> t.key) ||
            (words >> extra)) {
            errors.push_back(path + ":" + std::to_string(lineNo) + ": bad line");
            continue;
        }
        out.push_back(t);
    }
    return out;
}

TEST(TableCatalogue, MatchesTheListingOfAllTablesInLoadOrder) {
    std::map<std::string, int> totals;
    std::vector<std::string> errors;
    const std::vector<ListedTable> listing = readListing(totals, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    EXPECT_EQ(133, totals["tables"]);
    EXPECT_EQ(1106, totals["fields"]);
    // Both sizes are asserted before the loop, because the loop uses one index for the listing and
    // for kCatalogue. A shorter catalogue would otherwise be read past its end.
    ASSERT_EQ(static_cast<size_t>(totals["tables"]), listing.size());
    ASSERT_EQ(listing.size(), std::size(kCatalogue));

    // Two separate sums: one of the field counts the listing states, one of the fields the
    // compiled rows have. Both must come to 1106, so an error in the listing and one in a schema
    // show up apart.
    int listedFields = 0;
    int registeredFields = 0;
    for (size_t i = 0; i < listing.size(); ++i) {
        const ListedTable& want = listing[i];
        const CatalogueLine& got = kCatalogue[i];
        SCOPED_TRACE(want.table);
        EXPECT_EQ(static_cast<int>(i) + 1, want.position) << "listing positions run 1 to n";
        EXPECT_EQ(want.table, got.table) << "table at load position " << want.position;
        EXPECT_EQ(want.row, got.row);
        EXPECT_EQ(want.key, got.key);
        listedFields += want.fields;

        const gp::Descriptor* row = rowType(got.table);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(want.row, row->name());
        EXPECT_EQ(want.fields, row->field_count());
        // The key column is held against the row's first field, so the key has to stay the first
        // field declared in each row.
        EXPECT_EQ(want.key, row->field(0)->type_name());
        registeredFields += row->field_count();
    }
    EXPECT_EQ(totals["fields"], listedFields);
    EXPECT_EQ(1106, registeredFields);
}

// The totals are written out here as well as in the files, so a changed file alone cannot make the
// test pass. The four type counts add up to the field total: 266 + 166 + 7 + 9 = 448 for the map
// group and 157 + 77 + 16 + 41 = 291 for the items.
TEST(TableCatalogue, MapAndItemGroupsHoldTheirTables) {
    struct Group {
        const char* file;
        std::map<std::string, int> totals;
    };
    const Group groups[] = {
        {"schemas_map.txt",
         {{"tables", 52}, {"fields", 448}, {"uint32", 266}, {"string", 166}, {"float", 7}, {"int32", 9}}},
        {"schemas_items.txt",
         {{"tables", 32}, {"fields", 291}, {"uint32", 157}, {"string", 77}, {"float", 16}, {"int32", 41}}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.file);
        std::vector<std::string> errors;
        const ZovTest::ExpectFile f = ZovTest::readExpectFile(kData + "/" + g.file, errors);
        EXPECT_TRUE(errors.empty()) << joined(errors);
        // The maps are compared whole, so a total that is absent from the file or extra in it
        // fails just as a wrong number does.
        EXPECT_EQ(g.totals, f.totals);
        const std::vector<std::string> errs = ZovTest::checkTotals(f);
        EXPECT_TRUE(errs.empty()) << joined(errs);
    }
}

// The serialised schema of a file is what the library's descriptor pool holds
// for it; these sizes are fixed and must match to the byte.
TEST(ItemTableSchemas, SerialisedDescriptorSizes) {
    struct Size {
        const char* table;
        size_t bytes;
    };
    const Size sizes[] = {
        {"itemlistdata", 535},
        {"itemlistquality", 216},
        {"itemlistupgrade", 170},
        {"droplistdata", 190},
        {"droplistgroup", 195},
        {"droplistchoose", 181},
        {"itemlistNewEquip", 417},
        {"itemlistNewEquipUpgrade", 248},
        {"itemlistNewEquipJingLian", 255},
        {"itemlistNewEquipStar", 221},
        {"itemlistNewEquipGroup", 225},
        {"unitNewEquip", 217},
        {"equipmentdata", 1002},
        {"itemlistforgeLevel", 177},
        {"itemlistequipTypeName", 204},
        {"unitzb", 257},
        {"itemlistZbType", 220},
        {"itemlistNewZb", 279},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.table);
        const gp::FileDescriptor* file =
            gp::DescriptorPool::generated_pool()->FindFileByName(std::string(s.table) + ".proto");
        ASSERT_NE(nullptr, file);
        // The copy holds the file's name, its package and each message and field with its number,
        // label and type. A field added, or a name made one letter longer, therefore changes the
        // size.
        gp::FileDescriptorProto proto;
        file->CopyTo(&proto);
        EXPECT_EQ(s.bytes, proto.SerializeAsString().size());
    }
}

// Sections of a fixture file: "table <name>" and the text up to the next one.
std::map<std::string, std::string> readFixture(const std::string& file, std::vector<std::string>& errors) {
    std::ifstream in(kData + "/" + file);
    if (!in) {
        errors.push_back(file + ": cannot read");
    }
    std::map<std::string, std::string> sections;
    std::string line;
    // Points at the text of the section being filled. It stays valid while more sections are
    // added, since inserting into a std::map does not move its elements. While it is null, before
    // the first "table" line, lines are dropped, which leaves room for a heading in the file.
    std::string* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("table ", 0) == 0) {
            // "table " is six characters long, so "table unitzb" gives "unitzb".
            const std::string name = line.substr(6);
            if (sections.count(name) != 0) {
                errors.push_back(file + ": " + name + " twice");
            }
            // The section is created here even if no text follows, so a table with an empty
            // fixture still counts among the names. A name met twice goes on in its first section,
            // and the error recorded above makes the caller stop.
            current = &sections[name];
        } else if (current != nullptr) {
            *current += line + "\n";
        }
    }
    return sections;
}

// Reads the key, the row's first field, as an unsigned number whether it is declared int32 or
// uint32. Reflection getters must match the field's type, so a key of some third type would need
// its own branch here.
uint32_t keyOf(const gp::Message& row) {
    const gp::FieldDescriptor* key = row.GetDescriptor()->field(0);
    return key->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32
               ? static_cast<uint32_t>(row.GetReflection()->GetInt32(row, key))
               : row.GetReflection()->GetUInt32(row, key);
}

TEST(MapItemFixtures, TwoRowsOfEveryTableWrittenFromText) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const char* group : {"map", "items"}) {
        SCOPED_TRACE(group);
        std::vector<std::string> errors;
        const ZovTest::ExpectFile expect =
            ZovTest::readExpectFile(kData + "/schemas_" + group + ".txt", errors);
        const std::map<std::string, std::string> fixture =
            readFixture(std::string("fixture_") + group + ".txt", errors);
        // Both readers add to the same list, so this one check covers the expectation file and the
        // fixture file.
        ASSERT_TRUE(errors.empty()) << joined(errors);

        std::set<std::string> tables;
        for (const ZovTest::TableExpect& t : expect.tables) {
            tables.insert(t.table);
        }
        std::set<std::string> fixtureTables;
        for (const auto& [name, text] : fixture) {
            fixtureTables.insert(name);
        }
        EXPECT_EQ(tables, fixtureTables) << "one fixture per table of the group";

        for (const auto& [name, text] : fixture) {
            SCOPED_TRACE(name);
            const fs::path file = fs::path(dir.path()) / (name + ".bytes");
            // The text goes to disk and is read back below, so the test covers the written file
            // and not just the bytes in memory.
            ASSERT_NO_THROW(ZovTest::writeTableFile(file, name, text));

            const std::string bytes = ZovTest::readFile(file.string());
            const gp::Descriptor* type =
                gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pb." + name);
            ASSERT_NE(nullptr, type);
            // New() hands over a message the caller owns, and the unique_ptr frees it when a later
            // assertion leaves the test early.
            std::unique_ptr<gp::Message> table(
                gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
            // A full parse: every required field of both rows is in the text.
            ASSERT_TRUE(table->ParseFromString(bytes));
            // Writing the parsed table again must give the same bytes, so the helper's output is
            // in the form the library itself writes.
            EXPECT_EQ(bytes, table->SerializeAsString());

            // The table's first field is taken as its repeated list of rows, without looking at
            // its name.
            const gp::FieldDescriptor* datas = type->field(0);
            const gp::Reflection* r = table->GetReflection();
            ASSERT_EQ(2, r->FieldSize(*table, datas));
            for (int i = 0; i < 2; ++i) {
                const gp::Message& row = r->GetRepeatedMessage(*table, datas, i);
                // Fixture rows are keyed 1 and 2 in that order: index 0 must hold key 1.
                EXPECT_EQ(static_cast<uint32_t>(i) + 1, keyOf(row));
                std::vector<const gp::FieldDescriptor*> set;
                // ListFields returns only the fields that are set. A count equal to the row's
                // field count therefore means the text gives a value for the optional fields too,
                // which the parse alone would not demand.
                row.GetReflection()->ListFields(row, &set);
                EXPECT_EQ(row.GetDescriptor()->field_count(), static_cast<int>(set.size()));
            }
        }
    }
}

}  // namespace
