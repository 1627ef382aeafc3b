// The generated classes under the names other code uses: namespaces, nested
// enum helpers, default instances of message fields, copying and merging, and
// the stream interface of the saved snapshot.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "card.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "serialize.pb.h"

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

TEST(ProtoGenerated, ClassesLiveInTheirPackagesNamespaces) {
    // A reference is enough here because default instances are objects with static lifetime that
    // outlive the table.
    struct Case {
        const Message& instance;
        const char* fullName;
    };
    const Case cases[] = {
        {msg::EquipItem::default_instance(), "msg.EquipItem"},
        {massive::ReqGoldInfo::default_instance(), "massive.ReqGoldInfo"},
        {newmassive::ReqFreshMirraVipState::default_instance(), "newmassive.ReqFreshMirraVipState"},
        {card::SingleTeamInfo::default_instance(), "card.SingleTeamInfo"},
        {Proto::Serialize::default_instance(), "Proto.Serialize"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fullName, c.instance.GetTypeName());
        // This compares pointers, not contents: the generated pool holds one descriptor per linked
        // type, so the lookup by name must return the very object the class reports.
        EXPECT_EQ(DescriptorPool::generated_pool()->FindMessageTypeByName(c.fullName),
                  c.instance.GetDescriptor());
    }
}

TEST(ProtoGenerated, NestedEnumValidityTests) {
    // The range runs past both ends of the enums, so it also covers rejection. For example, 0 is
    // valid only for the first enum, 1 for both, and -1, 5 and 6 for neither.
    for (int v = -1; v <= 6; ++v) {
        EXPECT_EQ(v >= 0 && v <= 4, massive::CommNetConnectRet_Result_IsValid(v)) << v;
        EXPECT_EQ(v == 1, massive::CommonSuccessRet_Result_IsValid(v)) << v;
    }
    EXPECT_EQ(3, massive::CommNetConnectRet::REQ_LEAVE_MAP);
    EXPECT_EQ(massive::CommNetConnectRet::ENTER_BATTLE_ROB, massive::CommNetConnectRet::Result_MIN);
    EXPECT_EQ(massive::CommNetConnectRet::REQ_INTO_MAP, massive::CommNetConnectRet::Result_MAX);
    EXPECT_EQ(DescriptorPool::generated_pool()->FindEnumTypeByName("massive.CommNetConnectRet.Result"),
              massive::CommNetConnectRet_Result_descriptor());
    EXPECT_EQ(DescriptorPool::generated_pool()->FindEnumTypeByName("massive.CommonSuccessRet.Result"),
              massive::CommonSuccessRet_Result_descriptor());

    // Unset reads the first listed value: 0 for one, 1 for the other.
    EXPECT_EQ(massive::CommNetConnectRet::ENTER_BATTLE_ROB, massive::CommNetConnectRet().result());
    EXPECT_EQ(massive::CommonSuccessRet::ENUM_RESULT_AUTOOBJ, massive::CommonSuccessRet().result());
    massive::CommonSuccessRet ret;
    ret.set_result(massive::CommonSuccessRet::ENUM_RESULT_AUTOOBJ);
    // The value set above equals the default, so result() reads the same before and after Clear().
    // Only has_result() shows that the field was dropped.
    ret.Clear();
    EXPECT_FALSE(ret.has_result());
    EXPECT_EQ(massive::CommonSuccessRet::ENUM_RESULT_AUTOOBJ, ret.result());
}

TEST(ProtoGenerated, UnsetMessageFieldsReadAsDefaultInstances) {
    massive::RetOtherUserInfo view;
    // Comparing addresses proves that the getter of an unset field hands out the shared default
    // instance and allocates nothing.
    EXPECT_EQ(&massive::UserMainData::default_instance(), &view.main());
    EXPECT_EQ("", view.main().name());
    EXPECT_EQ(0u, view.main().level());
    EXPECT_EQ(0u, view.main().pvprank());
    EXPECT_EQ(&card::SingleTeamInfo::default_instance(), &view.atkteam());
    EXPECT_EQ(&card::ResponseCardStar::default_instance(), &view.card_star());
    // Checked after the reads above, so it also shows that const getters don't make a field
    // present.
    EXPECT_FALSE(view.has_main());

    msg::RefreshMapData map;
    EXPECT_EQ(0, map.team_info().assist_info_size());
    msg::t_NpcData npc;
    EXPECT_EQ(0u, npc.npcinfo().baseid());
    // The temporary message dies at the end of this expression, but the address stays valid
    // because it belongs to the static default instance, not to the temporary.
    EXPECT_EQ(&massive::ReqGoldInfo::default_instance(), &massive::ChargeReqGoldInfo().info());
    EXPECT_EQ(&massive::ReqGoldInfo::default_instance(), &newmassive::RetRefreshPayToken().info());

    // mutable_ creates the nested message and makes it present on the wire.
    newmassive::RetQianliRankList ranks;
    ranks.mutable_myrank();
    EXPECT_TRUE(ranks.has_myrank());
    // 0x0A is field 1 with wire type 2 (1 << 3 | 2), followed by length 0. The explicit size of 2
    // is needed because the literal contains a NUL, where a plain C string would end.
    EXPECT_EQ(std::string("\x0A\x00", 2), ranks.SerializeAsString());
}

TEST(ProtoGenerated, KeywordFieldNamesGetGeneratedAccessors) {
    // `union` is a C++ keyword: the generator appends an underscore.
    massive::UserMainData data;
    data.set_union_("军团");
    EXPECT_TRUE(data.has_union_());
    massive::UserMainData back;
    // The underscore exists only in the C++ names. The wire carries the field number, so the round
    // trip doesn't depend on it.
    ASSERT_TRUE(back.ParseFromString(data.SerializeAsString()));
    EXPECT_EQ("军团", back.union_());
}

TEST(ProtoGenerated, CopyMergeAndSwap) {
    msg::t_Object a;
    a.set_thisid(42);
    a.set_num(3);
    a.mutable_equipdata()->set_equiplevel(2);
    // CopyFrom is a clear followed by a merge, so without its check for the same object this call
    // would wipe the message.
    a.CopyFrom(a);  // a copy onto itself changes nothing
    EXPECT_EQ(42u, a.thisid());
    EXPECT_EQ(2u, a.equipdata().equiplevel());

    msg::t_Object b;
    b.set_num(9);
    b.mutable_equipdata()->set_equipid(7);
    // Through the base class, as the reflection path does.
    const Message& source = b;
    // Only fields set in the source overwrite. num goes from 3 to 9, while thisid, unset in b,
    // stays 42. The nested message is merged field by field rather than replaced, so it ends with
    // equipid 7 from b and its own equiplevel 2.
    a.MergeFrom(source);
    EXPECT_EQ(42u, a.thisid());
    EXPECT_EQ(9u, a.num());
    EXPECT_EQ(7u, a.equipdata().equipid());
    EXPECT_EQ(2u, a.equipdata().equiplevel());

    msg::EquipEnhance x, y;
    x.add_material(1);
    y.add_material(2);
    y.add_material(3);
    // Repeated fields append instead of overwriting: [1] merged with [2, 3] gives [1, 2, 3].
    x.MergeFrom(y);
    ASSERT_EQ(3, x.material_size());
    EXPECT_EQ(3u, x.material(2));
    x.Swap(&y);
    EXPECT_EQ(2, x.material_size());
    EXPECT_EQ(3, y.material_size());
}

// The save file is read with ParseFromIstream and written with the partial
// serialiser: the plain one stops on the missing required field.
TEST(ProtoGenerated, SnapshotStreams) {
    Proto::Serialize onlyData;
    Proto::BaseData* d = onlyData.add_data();
    d->set_id(1);
    d->set_value("a");
    d = onlyData.add_data();
    d->set_id(2);
    d->set_value("b");
    // maindata is required and unset, and the entries in data don't make up for it.
    EXPECT_FALSE(onlyData.IsInitialized());
    std::ostringstream out;
    ASSERT_TRUE(onlyData.SerializePartialToOstream(&out));
    // 0x22 is field 4 with wire type 2 (4 << 3 | 2), then 5 bytes of payload: 08 01 is id 1, and
    // 12 01 plus one letter is value. The literals are split because a and b are hex digits, which
    // \x01 would otherwise absorb.
    EXPECT_EQ(std::string("\x22\x05\x08\x01\x12\x01"
                          "a"
                          "\x22\x05\x08\x02\x12\x01"
                          "b"),
              out.str());

    // It does not read back, but what was decoded stays in the message.
    Proto::Serialize read;
    std::istringstream in(out.str());
    // Required fields are checked only after all input is decoded, so a false result can still
    // leave a filled message, as the next lines show.
    EXPECT_FALSE(read.ParseFromIstream(&in));
    ASSERT_EQ(2, read.data_size());
    EXPECT_EQ("b", read.data(1).value());
    EXPECT_FALSE(read.has_maindata());

    std::istringstream empty("");
    // Zero bytes are a well-formed encoding of a message with no fields. The parse fails only
    // because maindata is then missing.
    EXPECT_FALSE(read.ParseFromIstream(&empty));
    EXPECT_EQ(0, read.data_size());  // parsing clears first

    Proto::Serialize withMain;
    // Presence alone satisfies the required check, so an empty nested message is enough.
    withMain.mutable_maindata();
    std::ostringstream full;
    ASSERT_TRUE(withMain.SerializeToOstream(&full));
    // Field 6 with wire type 2 gives 6 << 3 | 2 = 0x32, then length 0.
    EXPECT_EQ(std::string("\x32\x00", 2), full.str());
    std::istringstream fullIn(full.str());
    EXPECT_TRUE(read.ParseFromIstream(&fullIn));
    EXPECT_TRUE(read.has_maindata());
    EXPECT_FALSE(read.has_battleinfo());
}

TEST(ProtoGenerated, SnapshotsBackToBackMerge) {
    Proto::Serialize first;
    first.mutable_maindata()->set_name("甲");
    first.mutable_maindata()->set_level(3);
    first.add_battlecardid(1);
    first.mutable_battleinfo()->set_round(1);
    Proto::Serialize second;
    // Each snapshot sets maindata, since both must be complete to be serialized with the plain
    // call below.
    second.mutable_maindata()->set_level(9);
    second.add_battlecardid(2);
    second.mutable_battleinfo()->set_turn(4);

    Proto::Serialize read;
    // The encoding has no end marker or total length, so two messages written one after the other
    // parse as a single message, with the later one merged into the earlier.
    std::istringstream in(first.SerializeAsString() + second.SerializeAsString());
    ASSERT_TRUE(read.ParseFromIstream(&in));
    EXPECT_EQ("甲", read.maindata().name());
    // The later scalar wins, 9 over 3, while the name set only in the first snapshot survives.
    EXPECT_EQ(9u, read.maindata().level());
    ASSERT_EQ(2, read.battlecardid_size());
    EXPECT_EQ(1u, read.battlecardid(0));
    EXPECT_EQ(2u, read.battlecardid(1));
    // round comes from the first snapshot and turn from the second, so the result is a blend that
    // neither writer produced.
    EXPECT_EQ(1u, read.battleinfo().round());
    EXPECT_EQ(4u, read.battleinfo().turn());
}

}  // namespace
