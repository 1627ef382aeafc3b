// The generated record classes of every catalogue table on the wire: round
// trips, fields in any order, rows with a missing required field, unknown
// fields and string bytes.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "TableSchemas.h"

namespace gp = google::protobuf;
using gp::util::MessageDifferencer;

namespace {

// Every table's classes exist under the names formed from table and row.
#define TBX_TABLE(table, row, key)                                                     \
    static_assert(std::is_base_of_v<gp::Message, pb::table>, #table);                  \
    static_assert(std::is_base_of_v<gp::Message, pb::table##_##row>, #table "_" #row); \
    static_assert(std::is_same_v<pb::table::row, pb::table##_##row>, #table "::" #row);
#include "TableCatalogue.def"
#undef TBX_TABLE

struct Table {
    const gp::Message* table;
    const gp::Message* row;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
#define TBX_TABLE(table, row, key) {&pb::table::default_instance(), &pb::table##_##row::default_instance()},
#include "TableCatalogue.def"
#undef TBX_TABLE
    };
    return all;
}

// Sets every field of a row to a value that differs per field and per salt.
void fillRow(gp::Message* row, int salt) {
    const gp::Descriptor* d = row->GetDescriptor();
    const gp::Reflection* r = row->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        const int n = f->number() + 100 * salt;
        switch (f->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                r->SetUInt32(row, f, 4000000000u + n);
                break;
            case gp::FieldDescriptor::CPPTYPE_INT32:
                r->SetInt32(row, f, -n);
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                r->SetFloat(row, f, n + 0.25f);
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING:
                r->SetString(row, f, "列" + std::to_string(n) + ";1,2");
                break;
            default:
                FAIL() << f->full_name() << ": a type no table uses";
        }
    }
}

std::unique_ptr<gp::Message> filledTable(const Table& t, int rows) {
    std::unique_ptr<gp::Message> table(t.table->New());
    const gp::FieldDescriptor* datas = table->GetDescriptor()->field(0);
    for (int i = 0; i < rows; ++i) {
        fillRow(table->GetReflection()->AddMessage(table.get(), datas), i + 1);
    }
    return table;
}

const gp::Message& rowAt(const gp::Message& table, int i) {
    return table.GetReflection()->GetRepeatedMessage(table, table.GetDescriptor()->field(0), i);
}

int rowCount(const gp::Message& table) {
    return table.GetReflection()->FieldSize(table, table.GetDescriptor()->field(0));
}

// Wraps row bytes as element `datas` of a table message.
std::string asTable(const std::string& rowBytes) {
    std::string out;
    gp::io::StringOutputStream s(&out);
    gp::io::CodedOutputStream c(&s);
    c.WriteTag(
        gp::internal::WireFormatLite::MakeTag(1, gp::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
    c.WriteVarint32(static_cast<uint32_t>(rowBytes.size()));
    c.WriteString(rowBytes);
    return out;
}

// Records what the protobuf library logs, so the tests can check it and the
// expected complaints stay out of the test output.
class LogCapture {
  public:
    LogCapture() {
        previous_ = gp::SetLogHandler(&LogCapture::handle);
        lines().clear();
    }
    ~LogCapture() { gp::SetLogHandler(previous_); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }

  private:
    static void handle(gp::LogLevel, const char*, int, const std::string& message) {
        lines().push_back(message);
    }
    gp::LogHandler* previous_;
};

TEST(TableRecords, EveryTableRoundTrips) {
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.table->GetTypeName());
        std::unique_ptr<gp::Message> table = filledTable(t, 3);
        EXPECT_TRUE(table->IsInitialized());
        std::string bytes;
        ASSERT_TRUE(table->SerializeToString(&bytes));

        std::unique_ptr<gp::Message> back(t.table->New());
        ASSERT_TRUE(back->ParseFromString(bytes));
        EXPECT_TRUE(MessageDifferencer::Equals(*table, *back));
        ASSERT_EQ(3, rowCount(*back));
        EXPECT_EQ(back->SerializeAsString(), bytes);

        // Rows are values: a copy equals its source and outlives it.
        std::unique_ptr<gp::Message> copy(t.row->New());
        copy->CopyFrom(rowAt(*back, 1));
        back.reset();
        EXPECT_TRUE(MessageDifferencer::Equals(*copy, rowAt(*table, 1)));
    }
}

TEST(TableRecords, FieldsParseInAnyOrder) {
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.table->GetTypeName());
        std::unique_ptr<gp::Message> full(t.row->New());
        fillRow(full.get(), 1);
        // Each field encoded on its own, then written from the last field to the first.
        std::string reversed;
        const gp::Descriptor* d = full->GetDescriptor();
        for (int i = d->field_count() - 1; i >= 0; --i) {
            std::unique_ptr<gp::Message> one(t.row->New());
            one->CopyFrom(*full);
            for (int j = 0; j < d->field_count(); ++j) {
                if (j != i) {
                    one->GetReflection()->ClearField(one.get(), d->field(j));
                }
            }
            reversed += one->SerializePartialAsString();
        }
        std::unique_ptr<gp::Message> table(t.table->New());
        ASSERT_TRUE(table->ParseFromString(asTable(reversed)));
        ASSERT_EQ(1, rowCount(*table));
        EXPECT_TRUE(MessageDifferencer::Equals(*full, rowAt(*table, 0)));
    }
}

// A row that lacks a required field: parsing reports failure and names the
// field, but keeps the rows, and the missing field reads 0 or empty.
TEST(TableRecords, MissingRequiredFieldStillParsesPartially) {
    LogCapture log;
    for (const Table& t : tables()) {
        const gp::Descriptor* d = t.row->GetDescriptor();
        for (int i = 0; i < d->field_count(); ++i) {
            const gp::FieldDescriptor* missing = d->field(i);
            SCOPED_TRACE(missing->full_name());
            std::unique_ptr<gp::Message> want = filledTable(t, 2);
            gp::Message* second =
                want->GetReflection()->MutableRepeatedMessage(want.get(), want->GetDescriptor()->field(0), 1);
            second->GetReflection()->ClearField(second, missing);
            const std::string bytes = want->SerializePartialAsString();

            LogCapture::lines().clear();
            std::unique_ptr<gp::Message> got(t.table->New());
            EXPECT_FALSE(got->ParseFromString(bytes));
            ASSERT_EQ(1u, LogCapture::lines().size());
            EXPECT_NE(std::string::npos, LogCapture::lines()[0].find(missing->name()))
                << LogCapture::lines()[0];
            EXPECT_FALSE(got->IsInitialized());
            ASSERT_EQ(2, rowCount(*got));
            EXPECT_TRUE(MessageDifferencer::Equals(*want, *got));
            const gp::Message& row = rowAt(*got, 1);
            const gp::Reflection* r = row.GetReflection();
            EXPECT_FALSE(r->HasField(row, missing));
            switch (missing->cpp_type()) {
                case gp::FieldDescriptor::CPPTYPE_UINT32:
                    EXPECT_EQ(0u, r->GetUInt32(row, missing));
                    break;
                case gp::FieldDescriptor::CPPTYPE_INT32:
                    EXPECT_EQ(0, r->GetInt32(row, missing));
                    break;
                case gp::FieldDescriptor::CPPTYPE_FLOAT:
                    EXPECT_EQ(0.0f, r->GetFloat(row, missing));
                    break;
                default:
                    EXPECT_EQ("", r->GetString(row, missing));
                    break;
            }
            std::unique_ptr<gp::Message> partial(t.table->New());
            EXPECT_TRUE(partial->ParsePartialFromString(bytes));
            EXPECT_TRUE(MessageDifferencer::Equals(*want, *partial));
        }
    }
}

// Extra columns in a data file load: they are kept as unknown fields, written
// back unchanged, and no declared field changes.
TEST(TableRecords, UnknownFieldsAreKept) {
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.table->GetTypeName());
        std::unique_ptr<gp::Message> row(t.row->New());
        fillRow(row.get(), 1);
        const int n = row->GetDescriptor()->field_count();
        std::string extra;
        {
            gp::io::StringOutputStream s(&extra);
            gp::io::CodedOutputStream c(&s);
            using WFL = gp::internal::WireFormatLite;
            c.WriteTag(WFL::MakeTag(n + 1, WFL::WIRETYPE_VARINT));
            c.WriteVarint32(77);
            c.WriteTag(WFL::MakeTag(n + 9, WFL::WIRETYPE_LENGTH_DELIMITED));
            c.WriteVarint32(5);
            c.WriteString("extra");
        }
        const std::string bytes = asTable(row->SerializeAsString() + extra);

        std::unique_ptr<gp::Message> table(t.table->New());
        ASSERT_TRUE(table->ParseFromString(bytes));
        ASSERT_EQ(1, rowCount(*table));
        const gp::Message& got = rowAt(*table, 0);
        std::unique_ptr<gp::Message> known(got.New());
        known->CopyFrom(got);
        known->DiscardUnknownFields();
        EXPECT_TRUE(MessageDifferencer::Equals(*row, *known));
        const gp::UnknownFieldSet& unknown = got.GetReflection()->GetUnknownFields(got);
        ASSERT_EQ(2, unknown.field_count());
        EXPECT_EQ(n + 1, unknown.field(0).number());
        EXPECT_EQ(77u, unknown.field(0).varint());
        EXPECT_EQ(n + 9, unknown.field(1).number());
        EXPECT_EQ("extra", unknown.field(1).length_delimited());
        EXPECT_EQ(bytes, table->SerializeAsString());
    }
}

TEST(TableRecords, EmptyAndDamagedData) {
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.table->GetTypeName());
        std::unique_ptr<gp::Message> table(t.table->New());
        EXPECT_TRUE(table->ParseFromString(""));
        EXPECT_EQ(0, rowCount(*table));
        const std::string bytes = filledTable(t, 1)->SerializeAsString();
        EXPECT_FALSE(table->ParseFromString(bytes.substr(0, bytes.size() - 1))) << "cut short";
    }
}

// Strings are plain bytes: text in any encoding, even with a NUL, comes back as
// stored. The generated accessors are the lower-cased field names.
TEST(TableRecords, StringsAreBytesAndAccessorsAreLowerCase) {
    LogCapture log;  // a debug build may warn about bytes that are not UTF-8
    const std::string gbk = std::string("\xce\xe4\xbd\xab", 4) + std::string(1, '\0') + "x";
    pb::unitdata_data row;
    row.set_tbxid(10001);
    row.set_name(gbk);
    row.set_maxhpgrowth(1.5f);
    row.set_jibantreasure("3;4");
    pb::unitdata table;
    *table.add_datas() = row;
    pb::unitdata back;
    ASSERT_TRUE(back.ParsePartialFromString(table.SerializePartialAsString()));
    ASSERT_EQ(1, back.datas_size());
    EXPECT_EQ(gbk, back.datas(0).name());
    EXPECT_EQ(1.5f, back.datas(0).maxhpgrowth());
    EXPECT_EQ("3;4", back.datas(0).jibantreasure());
    EXPECT_EQ(10001u, back.datas(0).tbxid());
    EXPECT_EQ("", back.datas(0).desc());
    EXPECT_EQ(0u, back.datas(0).id());
    EXPECT_EQ("pb.unitdata", back.GetTypeName());
    EXPECT_EQ("pb.unitdata.data", back.datas(0).GetTypeName());

    pb::sevenDaysGift_base_base gift;
    gift.set_tbxid(-1);
    EXPECT_EQ(-1, gift.tbxid()) << "the one table keyed by int32";
}

}  // namespace
