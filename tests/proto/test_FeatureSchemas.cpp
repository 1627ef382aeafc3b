// The feature schemas' own rules, beyond what the conformance harness checks for
// every schema file (test_ProtoConformance: registration, declaration order,
// descriptor sizes, carrier-sized names, round trips, example encodings and
// received forms): sibling types that share field numbers, the activity type
// enumeration, and the activity configuration tables' rows.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "activity.pb.h"
#include "support/ProtoReflect.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using ZovTest::fileByName;
using ZovTest::newMessage;
using ZovTest::typeByName;

// Table rows are built from text that may leave required fields out on purpose.
std::unique_ptr<Message> fromText(const std::string& fullName, const std::string& text) {
    return ZovTest::fromText(fullName, text, ZovTest::Partial::Allow);
}

// An ActivityInfo goes through ActivityInfoSend and back. What the second type does not declare
// lands in its unknown field set and is written out again, so the trip loses nothing.
TEST(FeatureSchemas, UndeclaredFieldsKeepTheirPlaceBetweenSiblingTypes) {
    // The bytes of either message parse as the other.
    activity::ActivityInfo info;
    info.set_is_first(true);
    info.mutable_money_tree()->set_times(3);
    info.set_seckill_times(4);
    const std::string bytes = info.SerializeAsString();

    activity::ActivityInfoSend send;
    ASSERT_TRUE(send.ParseFromString(bytes));
    EXPECT_TRUE(send.is_first());
    // The two are money_tree and seckill_times. The set counts top-level entries, so money_tree is
    // one entry whatever it holds.
    EXPECT_EQ(2, send.GetReflection()->GetUnknownFields(send).field_count());
    // Byte equality depends on the numbers: is_first lies below both undeclared fields, and known
    // fields are written before unknown ones. With a declared field numbered above an undeclared
    // one, the bytes would come out in another order.
    EXPECT_EQ(bytes, send.SerializeAsString());

    activity::ActivityInfo again;
    ASSERT_TRUE(again.ParseFromString(send.SerializeAsString()));
    EXPECT_TRUE(MessageDifferencer::Equals(info, again));
}

TEST(FeatureSchemas, ActivityTypeValues) {
    struct Value {
        int number;
        const char* name;
    };
    // Number 10 is unused, and the list jumps from 14 to 100. Rows must stay in declaration order
    // because they are compared by index.
    const Value values[] = {
        {0, "ActivityType_Main"},      {1, "ActivityType_JiJin"},      {2, "ActivityType_ChongJi"},
        {3, "ActivityType_ZhaoMu"},    {4, "ActivityType_PvpReward"},  {5, "ActivityType_MoonCard"},
        {6, "ActivityType_QzLogin"},   {7, "ActivityType_ChongZhi"},   {8, "ActivityType_XSShop"},
        {9, "ActivityType_ShouChong"}, {11, "ActivityType_CanYu"},     {12, "ActivityType_DiaoLuo"},
        {13, "ActivityType_BaoPen"},   {14, "ActivityType_ShenJiang"}, {100, "ActivityType_setting"},
    };
    const auto* e = activity::ACTIVITY_TYPE_descriptor();
    // This has to be fatal: the loop below indexes the array by the enumeration's own count, so a
    // sixteenth value would read past the fifteen rows.
    ASSERT_EQ(static_cast<int>(std::size(values)), e->value_count());
    for (int i = 0; i < e->value_count(); ++i) {
        EXPECT_EQ(values[i].number, e->value(i)->number());
        EXPECT_EQ(values[i].name, e->value(i)->name());
    }
    // The sweep starts below zero and runs past 100, so it also covers the gap at 10, the stretch
    // from 15 to 99 and the numbers above the last value.
    for (int v = -3; v <= 300; ++v) {
        const bool want = (v >= 0 && v <= 9) || (v >= 11 && v <= 14) || v == 100;
        EXPECT_EQ(want, activity::ACTIVITY_TYPE_IsValid(v)) << v;
    }
    // No field of the file carries the enumeration.
    const FileDescriptor* fd = fileByName("activity.proto");
    ASSERT_NE(nullptr, fd);
    EXPECT_EQ(1, fd->enum_type_count());
    for (int i = 0; i < fd->message_type_count(); ++i)
        for (int j = 0; j < fd->message_type(i)->field_count(); ++j)
            EXPECT_NE(FieldDescriptor::CPPTYPE_ENUM, fd->message_type(i)->field(j)->cpp_type());
}

TEST(FeatureSchemas, ActivityConfTablesRequireEveryRowField) {
    const FileDescriptor* fd = fileByName("activityconf.proto");
    ASSERT_NE(nullptr, fd);
    for (int i = 0; i < fd->message_type_count(); ++i) {
        const Descriptor* table = fd->message_type(i);
        SCOPED_TRACE(table->full_name());
        // The reads of field 0 and nested type 0 below rely on both counts. A failed ASSERT leaves
        // the whole test, so the tables after this one are then not checked.
        ASSERT_EQ(1, table->field_count());
        ASSERT_EQ(1, table->nested_type_count());
        const Descriptor* row = table->nested_type(0);
        const FieldDescriptor* datas = table->field(0);
        EXPECT_EQ("datas", datas->name());
        EXPECT_EQ(1, datas->number());
        EXPECT_TRUE(datas->is_repeated());
        // A pool holds one descriptor per type, so equal pointers prove that the column uses the
        // nested row itself and not another message with the same fields.
        EXPECT_EQ(row, datas->message_type());

        const bool miaoSha = table->name() == "activity_MiaoSha";
        for (int j = 0; j < row->field_count(); ++j) {
            const FieldDescriptor* f = row->field(j);
            SCOPED_TRACE(f->name());
            EXPECT_EQ(j + 1, f->number());
            const bool list = miaoSha && (f->name() == "planID" || f->name() == "nextID");
            EXPECT_EQ(list, f->is_repeated());
            // Together with the check above this rules out optional columns: a column is either
            // one of MiaoSha's two lists or required.
            EXPECT_EQ(!list, f->is_required());
            EXPECT_FALSE(f->is_packed());
            // The two id columns declare 0; MiaoSha's own ID column declares nothing.
            const bool idColumn = f->number() <= 2 && !miaoSha;
            // An unset number reads 0 whether or not the schema declares a default.
            // has_default_value tells the two apart, which comparing the value alone could not do.
            EXPECT_EQ(idColumn, f->has_default_value());
            if (idColumn) {
                EXPECT_EQ(FieldDescriptor::TYPE_UINT32, f->type());
                EXPECT_EQ(0u, f->default_value_uint32());
            }
        }
    }
    // The rows that break the common shape.
    struct Odd {
        const char* row;
        int number;
        const char* name;
    };
    // Row types are found as package, table, row. The row name need not follow from the table
    // name: activity_MiaoShaPla nests MiaoShaPlan. Names are case-sensitive, so "ID" and "id" are
    // different columns.
    for (const Odd& o : {Odd{"activityconf.activity_YaoQian.YaoQian", 2, "ID"},
                         Odd{"activityconf.activity_MiaoShaPla.MiaoShaPlan", 2, "ID"},
                         Odd{"activityconf.activity_MiaoShaPla.MiaoShaPlan", 10, "planID"},
                         Odd{"activityconf.activity_MiaoSha.MiaoSha", 1, "ID"},
                         Odd{"activityconf.activity_main.main", 1, "tbxid"}}) {
        const Descriptor* row = typeByName(o.row);
        ASSERT_NE(nullptr, row) << o.row;
        const FieldDescriptor* f = row->FindFieldByNumber(o.number);
        ASSERT_NE(nullptr, f) << o.row;
        EXPECT_EQ(o.name, f->name()) << o.row;
    }
}

TEST(FeatureSchemas, ActivityConfRowsMissingAFieldFailTheTable) {
    struct Case {
        const char* type;
        const char* text;
        bool complete;
    };
    // MiaoSha's planID and nextID are repeated and may be absent, so its first row is complete
    // without them. The second lacks time, which is required, and having a planID does not make up
    // for that.
    const Case cases[] = {
        {"activityconf.activity_ChongJi",
         "datas { tbxid: 1 id: 1 chong_level: 5 chong_item: \"1,2\" plan: 1 }", true},
        {"activityconf.activity_ChongJi", "datas { tbxid: 1 id: 1 chong_level: 5 chong_item: \"1,2\" }",
         false},
        // tbxid defaults to 0, yet it must be present.
        {"activityconf.activity_ChongJi", "datas { id: 1 chong_level: 5 chong_item: \"\" plan: 1 }", false},
        // One bad row fails the whole table.
        {"activityconf.activity_ChongJi",
         "datas { tbxid: 1 id: 1 chong_level: 5 chong_item: \"\" plan: 1 } datas { tbxid: 2 id: 2 }", false},
        {"activityconf.activity_MiaoSha", "datas { ID: 1 time: 2 num: 3 }", true},
        {"activityconf.activity_MiaoSha", "datas { ID: 1 planID: 4 num: 3 }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Message> built = fromText(c.type, c.text);
        ASSERT_NE(nullptr, built);
        std::string bytes;
        // The partial form is needed because the ordinary serialiser insists on the required
        // fields that some of these rows leave out.
        ASSERT_TRUE(built->SerializePartialToString(&bytes));
        std::unique_ptr<Message> table = newMessage(c.type);
        // ParseFromString ends with a check for required fields that goes down into sub-messages,
        // so a gap inside a row makes the parse of the outer table return false.
        EXPECT_EQ(c.complete, table->ParseFromString(bytes));
        // The bytes are well formed all the same, and every row is read.
        std::unique_ptr<Message> partial = newMessage(c.type);
        ASSERT_TRUE(partial->ParsePartialFromString(bytes));
        EXPECT_TRUE(MessageDifferencer::Equals(*built, *partial));
    }
}

}  // namespace
