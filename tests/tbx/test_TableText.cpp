/*
 * Turns table text into serialised table bytes and reads them back through the compiled unitstar
 * message. The first tests work on bytes in memory, the last one on a file written and read again.
 * Bad input must end in a std::runtime_error whose text leads to the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FileContents.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "unitstar.pb.h"

namespace {

TEST(TableText, BuildsTableBytesFromText) {
    const std::string bytes = ZovTest::tableBytesFromText("unitstar", R"(
        datas { tbxid: 1 id: 1 star_num: 0 grow_value: 1 }
        datas { tbxid: 2 id: 2 star_num: 1 grow_value: 1.25 }
    )");
    pb::unitstar t;
    ASSERT_TRUE(t.ParseFromString(bytes));
    ASSERT_EQ(2, t.datas_size());
    EXPECT_EQ(2u, t.datas(1).tbxid());
    // 1.25 has an exact binary form, so the floats can be compared for equality.
    EXPECT_EQ(1.25f, t.datas(1).grow_value());
    // The parsed table's own text is fed back in and must give the same bytes.
    EXPECT_EQ(bytes, ZovTest::tableBytesFromText("pb.unitstar", t.DebugString())) << "full type name";
}

TEST(TableText, LeftOutFieldsStayAbsent) {
    const std::string bytes = ZovTest::tableBytesFromText("unitstar", "datas { tbxid: 3 }");
    pb::unitstar t;
    // The partial parse runs first and fills t even though required fields are missing; the checks
    // below rely on that.
    EXPECT_FALSE(t.ParsePartialFromString(bytes) && t.IsInitialized());
    ASSERT_EQ(1, t.datas_size());
    EXPECT_EQ(3u, t.datas(0).tbxid());
    EXPECT_FALSE(t.datas(0).has_grow_value());
    EXPECT_EQ("", ZovTest::tableBytesFromText("unitstar", "")) << "empty table";
}

TEST(TableText, ErrorsNameTheTableAndThePlace) {
    struct Case {
        const char* table;
        const char* text;
        const char* want;
    };
    // The unknown field stands on the second line of its text, hence "2:"; the other cases look
    // for the full type name.
    const Case cases[] = {
        {"nosuchtable", "", "pb.nosuchtable"},
        {"unitstar", "datas { tbxid: 1 }\ndatas { grow: 2 }", "2:"},
        {"unitstar", "datas { tbxid: -1 }", "pb.unitstar"},
        {"unitstar", "datas { tbxid: 1 ", "pb.unitstar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ZovTest::tableBytesFromText(c.table, c.text);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.want)) << e.what();
        }
    }
}

TEST(TableText, WritesTheDataFile) {
    const TempDir temp;
    const std::filesystem::path dir = temp.path();
    const std::filesystem::path file = dir / "datas" / "tbx" / "unitstar.bytes";
    ZovTest::writeTableFile(file, "unitstar", "datas { tbxid: 7 id: 7 star_num: 6 grow_value: 2 }");
    const std::string bytes = ZovTest::readFile(file.string());
    pb::unitstar t;
    ASSERT_TRUE(t.ParseFromString(bytes));
    EXPECT_EQ(6u, t.datas(0).star_num());
    // The write above made "datas" a folder, so it cannot be opened as a file.
    EXPECT_THROW(ZovTest::writeTableFile(dir / "datas", "unitstar", ""), std::runtime_error) << "a directory";
}

}  // namespace
