// Conformance of the table schemas: every table of the catalogue is registered
// under its name and matches, field by field, the expectations in
// data/schemas_*.txt. Looks every schema up by name only, so it also shows that
// linking zov_tbx registers files that no code names.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/TableCatalogueLines.h"
#include "tbx/TableSchemaCheck.h"

namespace gp = google::protobuf;

namespace {

using ZovTest::CatalogueLine;
using ZovTest::joined;
using ZovTest::kCatalogue;

class TableSchemas : public ::testing::Test {
  protected:
    void SetUp() override {
        files_ = ZovTest::readExpectDir(ZOV_TEST_DATA_DIR, readErrors_);
        for (const ZovTest::ExpectFile& f : files_) {
            for (const ZovTest::TableExpect& t : f.tables) {
                expect_.emplace(t.table, &t);
            }
        }
    }

    std::vector<std::string> readErrors_;
    std::vector<ZovTest::ExpectFile> files_;
    std::multimap<std::string, const ZovTest::TableExpect*> expect_;
};

TEST_F(TableSchemas, ExpectationFilesRead) {
    EXPECT_TRUE(readErrors_.empty()) << joined(readErrors_);
    EXPECT_FALSE(files_.empty());
}

TEST_F(TableSchemas, EveryCatalogueTableMatchesItsExpectation) {
    const gp::DescriptorPool* pool = gp::DescriptorPool::generated_pool();
    for (const CatalogueLine& c : kCatalogue) {
        SCOPED_TRACE(c.table);
        ASSERT_EQ(1u, expect_.count(c.table)) << "expectations of a table: exactly one";
        const ZovTest::TableExpect& want = *expect_.find(c.table)->second;
        EXPECT_EQ(want.row, c.row) << "catalogue row name";
        ASSERT_FALSE(want.fields.empty());
        EXPECT_EQ(want.fields[0].type, c.key) << "catalogue key type is field 1's type";

        const gp::FileDescriptor* file = pool->FindFileByName(std::string(c.table) + ".proto");
        const std::vector<std::string> errs = ZovTest::checkTableSchema(file, want);
        EXPECT_TRUE(errs.empty()) << joined(errs);
        if (file == nullptr) {
            continue;
        }

        // The factory hands out the generated classes under the full type names.
        const gp::Descriptor* table = pool->FindMessageTypeByName(std::string("pb.") + c.table);
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(file, table->file());
        const gp::Message* proto = gp::MessageFactory::generated_factory()->GetPrototype(table);
        ASSERT_NE(nullptr, proto);
        EXPECT_EQ(std::string("pb.") + c.table, proto->GetTypeName());
        const gp::Descriptor* row = pool->FindMessageTypeByName(std::string("pb.") + c.table + "." + c.row);
        ASSERT_NE(nullptr, row);
        ASSERT_NE(nullptr, gp::MessageFactory::generated_factory()->GetPrototype(row));
    }
}

TEST_F(TableSchemas, CatalogueListsEachExpectedTableOnceInLoadOrder) {
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < std::size(kCatalogue); ++i) {
        EXPECT_TRUE(position.emplace(kCatalogue[i].table, i).second)
            << "listed twice: " << kCatalogue[i].table;
    }
    for (const ZovTest::ExpectFile& f : files_) {
        SCOPED_TRACE(f.path);
        size_t last = 0;
        for (const ZovTest::TableExpect& t : f.tables) {
            auto it = position.find(t.table);
            if (it == position.end()) {
                ADD_FAILURE() << t.where << ": " << t.table << " is not in the catalogue";
                continue;
            }
            // Each expectations file keeps its tables in load order, so the
            // catalogue's order is checked against a second listing.
            EXPECT_GE(it->second, last) << t.where << ": " << t.table << " out of load order";
            last = it->second;
        }
    }
}

TEST_F(TableSchemas, TotalsOfEachGroupHold) {
    for (const ZovTest::ExpectFile& f : files_) {
        const std::vector<std::string> errs = ZovTest::checkTotals(f);
        EXPECT_TRUE(errs.empty()) << joined(errs);
    }
}

TEST_F(TableSchemas, HeroGroupHoldsItsFortyNineTables) {
    const ZovTest::ExpectFile* hero = nullptr;
    for (const ZovTest::ExpectFile& f : files_) {
        if (f.path.size() >= 16 && f.path.compare(f.path.size() - 16, 16, "schemas_hero.txt") == 0) {
            hero = &f;
        }
    }
    ASSERT_NE(nullptr, hero);
    const std::map<std::string, int> want = {{"tables", 49},  {"fields", 367}, {"uint32", 227},
                                             {"string", 107}, {"float", 29},   {"int32", 4}};
    EXPECT_EQ(want, hero->totals);
}

// A schema that differs from its expectation in one point must be reported.
TEST_F(TableSchemas, ChangedSchemaIsReported) {
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName("unitdata.proto");
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(1u, expect_.count("unitdata"));
    const ZovTest::TableExpect& want = *expect_.find("unitdata")->second;
    gp::FileDescriptorProto base;
    file->CopyTo(&base);

    auto rowField = [](gp::FileDescriptorProto& p, int i) {
        return p.mutable_message_type(0)->mutable_nested_type(0)->mutable_field(i);
    };
    struct Case {
        const char* what;
        std::function<void(gp::FileDescriptorProto&)> change;
    };
    const Case cases[] = {
        {"field type", [&](auto& p) { rowField(p, 17)->set_type(gp::FieldDescriptorProto::TYPE_DOUBLE); }},
        {"field name", [&](auto& p) { rowField(p, 17)->set_name("maxHpGrowth"); }},
        {"field number", [&](auto& p) { rowField(p, 63)->set_number(65); }},
        {"field label",
         [&](auto& p) { rowField(p, 6)->set_label(gp::FieldDescriptorProto::LABEL_OPTIONAL); }},
        {"extra default", [&](auto& p) { rowField(p, 4)->set_default_value("1"); }},
        {"missing default", [&](auto& p) { rowField(p, 1)->clear_default_value(); }},
        {"non-zero default", [&](auto& p) { rowField(p, 0)->set_default_value("7"); }},
        {"missing field",
         [&](auto& p) { p.mutable_message_type(0)->mutable_nested_type(0)->mutable_field()->RemoveLast(); }},
        {"row name",
         [&](auto& p) {
             p.mutable_message_type(0)->mutable_nested_type(0)->set_name("row");
             p.mutable_message_type(0)->mutable_field(0)->set_type_name(".pb.unitdata.row");
         }},
        {"datas label",
         [&](auto& p) {
             p.mutable_message_type(0)->mutable_field(0)->set_label(gp::FieldDescriptorProto::LABEL_OPTIONAL);
         }},
        {"package",
         [&](auto& p) {
             p.set_package("pbx");
             p.mutable_message_type(0)->mutable_field(0)->set_type_name(".pbx.unitdata.data");
         }},
        {"file option",
         [&](auto& p) { p.mutable_options()->set_optimize_for(gp::FileOptions::LITE_RUNTIME); }},
        {"field option", [&](auto& p) { rowField(p, 4)->mutable_options()->set_deprecated(true); }},
    };

    {
        gp::DescriptorPool pool;
        const gp::FileDescriptor* same = pool.BuildFile(base);
        ASSERT_NE(nullptr, same);
        EXPECT_TRUE(ZovTest::checkTableSchema(same, want).empty()) << "the unchanged copy conforms";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gp::FileDescriptorProto changed = base;
        c.change(changed);
        gp::DescriptorPool pool;
        const gp::FileDescriptor* f = pool.BuildFile(changed);
        ASSERT_NE(nullptr, f);
        EXPECT_FALSE(ZovTest::checkTableSchema(f, want).empty());
    }
}

// A wrong expectation is reported as well: field names, types and counts.
TEST_F(TableSchemas, ChangedExpectationIsReported) {
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName("unitstar.proto");
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(1u, expect_.count("unitstar"));
    const ZovTest::TableExpect base = *expect_.find("unitstar")->second;
    struct Case {
        const char* what;
        std::function<void(ZovTest::TableExpect&)> change;
    };
    const Case cases[] = {
        {"name", [](auto& t) { t.fields[3].name = "growValue"; }},
        {"type", [](auto& t) { t.fields[3].type = "uint32"; }},
        {"count", [](auto& t) { t.fieldCount = 5; }},
        {"row", [](auto& t) { t.row = "data"; }},
        {"extra field",
         [](auto& t) {
             t.fields.push_back({5, "extra", "uint32"});
             t.fieldCount = 5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZovTest::TableExpect changed = base;
        c.change(changed);
        EXPECT_FALSE(ZovTest::checkTableSchema(file, changed).empty());
    }
    ZovTest::ExpectFile f;
    f.path = "totals";
    f.totals = {{"tables", 1}, {"fields", 4}, {"uint32", 3}, {"float", 1}};
    f.tables.push_back(base);
    EXPECT_TRUE(ZovTest::checkTotals(f).empty());
    f.totals["float"] = 2;
    EXPECT_FALSE(ZovTest::checkTotals(f).empty());
}

}  // namespace
