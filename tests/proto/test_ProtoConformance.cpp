// Conformance of the core wire schemas, checked through the generated descriptor
// pool and factory only. No generated header is included: the dispatcher and the
// script bridge find types by name, so this test fails if a file does not
// register itself when nothing names its classes.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/ProtoReflect.h"

namespace {

using ZovTest::fromHex;
using ZovTest::fromText;
using ZovTest::newMessage;

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;
using google::protobuf::TextFormat;
using google::protobuf::util::MessageDifferencer;

// The name field of the protobuf carrier command: 32 characters and a zero.
constexpr size_t kCarrierNameField = 33;

const DescriptorPool* pool() {
    return DescriptorPool::generated_pool();
}

// Wire bytes in the protocol notes' upper-case hex.
std::string toHex(const std::string& bytes) {
    return ZovTest::toHex(bytes, ZovTest::HexDigits::Upper);
}

// One table of expectations per schema file.
struct FileExpectation {
    const char* file;
    const char* package;
    std::vector<std::string> imports;   // in declaration order
    std::vector<std::string> messages;  // in declaration order
    size_t descriptorBytes;             // 0 where no size is stated
    const char* longestName;            // the longest full message name
};

const std::vector<FileExpectation>& fileExpectations() {
    static const std::vector<FileExpectation> files = {
        {"card.proto",
         "card",
         {},
         {"CardData",
          "RefreshCardList",
          "CardTeam",
          "RefreshCardTeam",
          "CardLevelUpInfo",
          "EquipJibanUpdate",
          "ExchangeCard",
          "SaleCardSoul",
          "SaleCardResult",
          "ChiBiReqEnemyCard",
          "CardBaseInfo",
          "TeamEquipInfo",
          "SingleTeamInfo",
          "TeamInfo",
          "ChangeAssistInfo",
          "AutoAssist",
          "CardNumber",
          "RequestBlueCollect",
          "ResponseBlueCollect",
          "RequestPurpleCollect",
          "ResponsePurpleCollect",
          "CardStar",
          "ResponseCardStar",
          "RequestIllumeCard",
          "ResponseIllumeCard",
          "RequestClearNewCard",
          "EquipRed",
          "EquipRedPoint",
          "AddObjEquRed"},
         0,
         "card.ResponsePurpleCollect"},
        {"message.proto",
         "msg",
         {"card.proto"},
         {"t_NpcDropData",
          "t_NpcData",
          "t_AreaData",
          "t_BattleCardData",
          "RefreshMapData",
          "t_BattleEnemyData",
          "RefreshPvpMapData",
          "EquipPtData",
          "t_Object",
          "RefreshObject",
          "RemoveObject",
          "t_GuideUnit",
          "GuideInfo",
          "RecruitData",
          "RecruitReq",
          "RecruitCardInfo",
          "RecruitRes",
          "SaleItem",
          "UseItem",
          "t_MapStarReward",
          "t_MapPhaseReward",
          "MapPhaseRewardInfo",
          "GetMapPhaseReward",
          "GiftBagOpenRes",
          "EquipLevelup",
          "EquipItem",
          "EquipItemAuto",
          "UnequipItem",
          "stGetNewCardNotify",
          "ExchangeHero",
          "ReqPvpShopInfo",
          "RefreshPvpShopInfo",
          "ShopGoods",
          "PvpShopInfo",
          "BuyPvpItem",
          "CopyOpenShop",
          "MissionInfo",
          "MissionUpdate",
          "MissionFinish",
          "MissionFinishRes",
          "CombAttackUpdate",
          "RechargeInfo",
          "RechargeFirstGift",
          "CompositeXZB",
          "WearXZB",
          "levelupXZB",
          "EquipEnhance"},
         4136,
         "msg.MapPhaseRewardInfo"},
        {"massive.proto",
         "massive",
         {"message.proto", "card.proto"},
         {"charge_success",
          "auto_levelxzb",
          "CommNetConnectRet",
          "BuyGrowthFund",
          "GetActivityAward",
          "ReqVitalityInfo",
          "RefreshVitalityInfo",
          "RefreshDailyMission",
          "RefreshDailyMissionCold",
          "GetVitalityReward",
          "RefreshDailyMissionLeft",
          "ClientEventLog",
          "RemoveMission",
          "ReqSearchData",
          "SearchDataInfo",
          "SearchNotify",
          "StartSearch",
          "StopSearch",
          "GetSearchReward",
          "SearchRewardObj",
          "ReqSearchRewardInfo",
          "RetSearchReward",
          "RefreshSearch",
          "ChangeRoleName",
          "ReqLevyInfo",
          "RefreshPvpOneTarget",
          "ReqGoldInfo",
          "ChargeReqGoldInfo",
          "RetGoldInfo",
          "UseActivationCode",
          "autoobj_levelxzb",
          "CommonSuccessRet",
          "DailyVipAward",
          "GetDailyVipAward",
          "VipGiftBagInfo",
          "GetVipGiftBag",
          "RequestSignInInfoCmd",
          "SignInCmd",
          "RefreshSignInCmd",
          "ResponseSignInDataCmd",
          "SignInData",
          "RequestSignInTimesCmd",
          "ResponseSignInTimesCmd",
          "BoxTimes",
          "RequestGetBoxCmd",
          "ResponseVipGetRewardCmd",
          "GetOtherUserInfo",
          "UserMainData",
          "UserCardData",
          "UserTeamData",
          "RetOtherUserInfo",
          "QudaoInfo",
          "RetRobotCmdInfo"},
         0,
         // Three names share the longest length of 31; the first declared is kept.
         "massive.RefreshDailyMissionCold"},
        {"newmassive.proto",
         "newmassive",
         {"message.proto", "massive.proto"},
         {"KickUserOff",
          "SendHdMediaID",
          "ReqParade",
          "InviteNotifyServer",
          "ZhaoyunInfo",
          "ZeroInfo",
          "ReqBuyMonthCard",
          "FuncData",
          "FuncAllForbidInfo",
          "FuncForbidInfo",
          "ZhaoyunMissionState",
          "FinishMission",
          "JubaopenInfo",
          "ReqRefreshPayToken",
          "RetRefreshPayToken",
          "RetForbidInfo",
          "RetAddBattleNum",
          "ReqExpeditionPoint",
          "ResExpeditionPoint",
          "ReqPenaltyList",
          "ResPenaltyList",
          "ReqStartPunish",
          "ResStartPunish",
          "ReqQianliRankList",
          "QianLiRankData",
          "RetQianliRankList",
          "ReqNormalRebirth",
          "ReqHighRebirth",
          "ResRebirth",
          "ReqFreshMirraVipState",
          "FuncInfo",
          "QuorinState",
          "KickUserToUpdate",
          "CaiwenjiInfo",
          "ReqGetRegReward",
          "ResResult",
          "RunningManNew",
          "ThousandMilesNew",
          "CompetitionNew",
          "UnderCoverNew",
          "RedCliffNew",
          "NotifyClientMessage",
          "ServerBattleNew",
          "ReqRakeEliteSection"},
         0,
         "newmassive.ReqFreshMirraVipState"},
        {"serialize.proto",
         "Proto",
         {"message.proto"},
         {"MainUserData", "CounterMember", "BaseData", "embattleInfo", "battleSeq", "battleInfo",
          "Serialize"},
         0,
         "Proto.CounterMember"},
    };
    return files;
}

const FileDescriptor* findFile(const char* name) {
    return ZovTest::fileByName(name);
}

TEST(ProtoConformance, EveryFileIsRegisteredWithItsImportsInOrder) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(e.file, f->name());
        EXPECT_EQ(e.package, f->package());
        EXPECT_EQ(FileDescriptor::SYNTAX_PROTO2, f->syntax());
        ASSERT_EQ(e.imports.size(), static_cast<size_t>(f->dependency_count()));
        for (size_t i = 0; i < e.imports.size(); ++i) {
            EXPECT_EQ(e.imports[i], f->dependency(static_cast<int>(i))->name());
            // The import is the very file registered under its bare name.
            EXPECT_EQ(findFile(e.imports[i].c_str()), f->dependency(static_cast<int>(i)));
        }
        EXPECT_EQ(0, f->public_dependency_count());
        EXPECT_EQ(0, f->service_count());
        EXPECT_EQ(0, f->extension_count());
        EXPECT_EQ(0, f->enum_type_count());
        FileDescriptorProto proto;
        f->CopyTo(&proto);
        EXPECT_FALSE(proto.has_options()) << "no file options";
    }
}

TEST(ProtoConformance, MessageCountAndDeclarationOrder) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(e.messages.size(), static_cast<size_t>(f->message_type_count()));
        for (size_t i = 0; i < e.messages.size(); ++i) {
            const Descriptor* d = f->message_type(static_cast<int>(i));
            EXPECT_EQ(e.messages[i], d->name()) << "position " << i + 1;
            EXPECT_EQ(std::string(e.package) + "." + e.messages[i], d->full_name());
            EXPECT_EQ(0, d->nested_type_count()) << d->full_name();
            EXPECT_EQ(0, d->extension_count()) << d->full_name();
            EXPECT_EQ(0, d->oneof_decl_count()) << d->full_name();
        }
    }
}

TEST(ProtoConformance, SerialisedDescriptorSizeWhereStated) {
    for (const FileExpectation& e : fileExpectations()) {
        if (e.descriptorBytes == 0)
            continue;
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        FileDescriptorProto proto;
        f->CopyTo(&proto);
        EXPECT_EQ(e.descriptorBytes, proto.ByteSizeLong());
    }
}

TEST(ProtoConformance, EveryFullNameFitsTheCarrierNameField) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        std::string longest;
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            const std::string& name = d->full_name();
            if (name.size() > longest.size())
                longest = name;
            ASSERT_LE(name.size(), kCarrierNameField - 1) << name;
            // Through the fixed field and back, the way the carrier takes it.
            char field[kCarrierNameField];
            std::memset(field, 0, sizeof field);
            std::memcpy(field, name.data(), name.size());
            ASSERT_LT(strnlen(field, sizeof field), sizeof field) << name << ": no room for the zero";
            EXPECT_EQ(d, pool()->FindMessageTypeByName(field)) << name;
        }
        EXPECT_EQ(e.longestName, longest);
    }
    // The longest name of all fills the field exactly, terminator included.
    EXPECT_EQ(32u, std::strlen("newmassive.ReqFreshMirraVipState"));
    EXPECT_NE(nullptr, pool()->FindMessageTypeByName("newmassive.ReqFreshMirraVipState"));
    for (const char* name : {"newmassive.ZhaoyunMissionState", "newmassive.ReqRakeEliteSection"}) {
        EXPECT_EQ(30u, std::strlen(name));
        EXPECT_NE(nullptr, pool()->FindMessageTypeByName(name)) << name;
    }
}

// Field numbers run 1..n in declaration order, except in the messages listed below.
TEST(ProtoConformance, FieldNumbersFollowDeclarationOrder) {
    const std::map<std::string, std::vector<int>> exceptions = {
        {"massive.SignInData", {1, 3, 4}},
        {"Proto.Serialize", {2, 3, 4, 5, 6, 7, 8}},
    };
    for (const FileExpectation& e : fileExpectations()) {
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            std::vector<int> numbers;
            for (int k = 0; k < d->field_count(); ++k) numbers.push_back(d->field(k)->number());
            std::vector<int> want;
            auto it = exceptions.find(d->full_name());
            if (it != exceptions.end()) {
                want = it->second;
            } else {
                for (int k = 1; k <= d->field_count(); ++k) want.push_back(k);
            }
            EXPECT_EQ(want, numbers) << d->full_name();
        }
    }
}

// Labels, defaults, packing and the rarely used types, per file.
TEST(ProtoConformance, FieldConventions) {
    struct RareType {
        FieldDescriptor::Type type;
        std::set<std::string> fields;  // the only "Message.field" of that type in the file
    };
    const std::map<std::string, std::vector<RareType>> rare = {
        {"card.proto",
         {{FieldDescriptor::TYPE_DOUBLE,
           {"CardLevelUpInfo.attack", "CardLevelUpInfo.defence", "CardLevelUpInfo.maxhp",
            "CardLevelUpInfo.attack_grow", "CardLevelUpInfo.defence_grow", "CardLevelUpInfo.maxhp_grow"}},
          {FieldDescriptor::TYPE_INT32, {}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"message.proto",
         {{FieldDescriptor::TYPE_FLOAT, {"RefreshPvpMapData.ratio"}},
          {FieldDescriptor::TYPE_INT32,
           {"RefreshMapData.card_star_buff", "RefreshPvpMapData.card_star_buff"}},
          {FieldDescriptor::TYPE_STRING, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"massive.proto",
         {{FieldDescriptor::TYPE_INT32, {"RetGoldInfo.retcode", "RequestGetBoxCmd.id"}},
          {FieldDescriptor::TYPE_ENUM, {"CommNetConnectRet.result", "CommonSuccessRet.result"}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_BYTES, {}}}},
        {"newmassive.proto",
         {{FieldDescriptor::TYPE_INT32, {}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"serialize.proto", {{FieldDescriptor::TYPE_INT32, {}}, {FieldDescriptor::TYPE_ENUM, {}}}},
    };
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        std::map<FieldDescriptor::Type, std::set<std::string>> byType;
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            for (int k = 0; k < d->field_count(); ++k) {
                const FieldDescriptor* fd = d->field(k);
                const std::string where = d->name() + "." + fd->name();
                byType[fd->type()].insert(where);
                EXPECT_FALSE(fd->has_default_value()) << where;
                EXPECT_FALSE(fd->is_packed()) << where;
                EXPECT_NE(FieldDescriptor::TYPE_GROUP, fd->type()) << where;
                const bool mayBeRequired = where == "Serialize.maindata";
                EXPECT_EQ(mayBeRequired, fd->is_required()) << where;
            }
        }
        for (const RareType& r : rare.at(e.file)) {
            EXPECT_EQ(r.fields, byType[r.type]) << "type " << FieldDescriptor::TypeName(r.type);
        }
    }
}

// Fills every field with a value that differs from its default, so that a
// round trip that drops or mixes up any field is seen.
void fill(Message* m) {
    ZovTest::FillRules rules;
    rules.maxDepth = 6;
    rules.setEmptyAtMaxDepth = true;
    rules.value = [](const FieldDescriptor* fd, int c, int v) -> ZovTest::FieldValue {
        switch (fd->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                return int32_t{-v};
            case FieldDescriptor::CPPTYPE_INT64:
                return int64_t{-v};
            case FieldDescriptor::CPPTYPE_UINT32:
                return 1000u * v;
            case FieldDescriptor::CPPTYPE_UINT64:
                return (uint64_t{1} << 40) + v;  // beyond 32 bits
            case FieldDescriptor::CPPTYPE_DOUBLE:
                return v + 0.25;
            case FieldDescriptor::CPPTYPE_FLOAT:
                return v + 0.5f;
            case FieldDescriptor::CPPTYPE_BOOL:
                return fd->is_repeated() ? c == 0 : true;
            case FieldDescriptor::CPPTYPE_ENUM: {
                const EnumDescriptor* ed = fd->enum_type();
                return ed->value(ed->value_count() - 1 - (c % ed->value_count()));
            }
            case FieldDescriptor::CPPTYPE_STRING:
                return "名" + std::to_string(v);
            case FieldDescriptor::CPPTYPE_MESSAGE:
                break;
        }
        return false;  // not asked for sub-messages
    };
    ZovTest::fillByReflection(m, rules);
}

TEST(ProtoConformance, ReflectionRoundTripOfEveryMessage) {
    for (const FileExpectation& e : fileExpectations()) {
        for (const std::string& name : e.messages) {
            const std::string full = std::string(e.package) + "." + name;
            SCOPED_TRACE(full);
            const Descriptor* d = pool()->FindMessageTypeByName(full);
            ASSERT_NE(nullptr, d);
            const Message* proto = MessageFactory::generated_factory()->GetPrototype(d);
            ASSERT_NE(nullptr, proto);
            // The prototype is the generated default instance, not a dynamic stand-in.
            EXPECT_EQ(proto, MessageFactory::generated_factory()->GetPrototype(d));
            EXPECT_EQ(d, proto->GetDescriptor());
            EXPECT_EQ(full, proto->GetTypeName());
            EXPECT_EQ(0u, proto->ByteSizeLong());

            std::unique_ptr<Message> filled(proto->New());
            fill(filled.get());
            for (int k = 0; k < d->field_count(); ++k) {
                const FieldDescriptor* fd = d->field(k);
                if (fd->is_repeated()) {
                    EXPECT_EQ(2, filled->GetReflection()->FieldSize(*filled, fd)) << fd->name();
                } else {
                    EXPECT_TRUE(filled->GetReflection()->HasField(*filled, fd)) << fd->name();
                }
            }
            EXPECT_TRUE(filled->IsInitialized());

            std::string bytes;
            ASSERT_TRUE(filled->SerializeToString(&bytes));
            EXPECT_EQ(filled->ByteSizeLong(), bytes.size());
            EXPECT_EQ(d->field_count() == 0, bytes.empty());

            std::unique_ptr<Message> parsed(proto->New());
            ASSERT_TRUE(parsed->ParseFromString(bytes));
            EXPECT_TRUE(MessageDifferencer::Equals(*filled, *parsed));
            EXPECT_TRUE(parsed->GetReflection()->GetUnknownFields(*parsed).empty());

            // Text form, as the fixtures and logs use it, round-trips too.
            std::string text;
            ASSERT_TRUE(TextFormat::PrintToString(*filled, &text));
            std::unique_ptr<Message> fromText(proto->New());
            ASSERT_TRUE(TextFormat::ParseFromString(text, fromText.get()));
            EXPECT_TRUE(MessageDifferencer::Equals(*filled, *fromText));

            std::unique_ptr<Message> copy(proto->New());
            copy->CopyFrom(*parsed);
            EXPECT_TRUE(MessageDifferencer::Equals(*filled, *copy));
            copy->Clear();
            EXPECT_EQ(0u, copy->ByteSizeLong());
        }
    }
}

// Byte encodings given as examples for these schemas.
TEST(ProtoConformance, ExampleEncodings) {
    struct Case {
        const char* type;
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        // message.proto
        {"msg.t_Object", "num: 0", "18 00"},
        {"msg.RemoveObject", "ids: 1 ids: 2", "08 01 08 02"},
        {"msg.t_Object", "equipData { equiplevel: 3 }", "2A 02 10 03"},
        {"msg.RefreshMapData", "card_star_buff: -1", "48 FF FF FF FF FF FF FF FF FF 01"},
        {"msg.RefreshMapData", "random_value: 5 random_value: 7 random_value: 9", "20 05 20 07 20 09"},
        {"msg.RefreshPvpMapData", "ratio: 1.5", "6D 00 00 C0 3F"},
        {"msg.RecruitData", "leftTime: 0 recruitToken: 0 goldNum: 0", "08 00 10 00 18 00"},
        {"msg.GetMapPhaseReward", "mapid: 5 type: 1", "08 05 18 01"},
        {"msg.GetMapPhaseReward", "mapid: 5 star: 10 type: 0", "08 05 10 0A 18 00"},
        {"msg.GetMapPhaseReward", "mapid: 5 star: 10", "08 05 10 0A"},
        {"msg.MissionUpdate", "", ""},
        {"msg.ReqPvpShopInfo", "", ""},
        {"msg.RechargeFirstGift", "", ""},
        // massive.proto
        {"massive.RefreshDailyMission", "type: 0", "08 00"},
        {"massive.RefreshVitalityInfo", "have: 150 haveget: 5 haveget: 6", "08 96 01 10 05 10 06"},
        {"massive.RemoveMission", "id: 1 id: 4294967296", "08 01 08 80 80 80 80 10"},
        {"massive.RetSearchReward", "objs { id: 7 num: 2 }", "0A 04 08 07 10 02"},
        {"massive.SearchDataInfo", "state: 0", "10 00"},
        {"massive.SignInData", "id: 1 item_id: 3 number: 4", "08 01 18 03 20 04"},
        {"massive.SignInCmd", "day: 0", "08 00"},
        {"massive.RetGoldInfo", "gold: 100 retcode: -1", "08 64 10 FF FF FF FF FF FF FF FF FF 01"},
        {"massive.RequestGetBoxCmd", "id: 3", "08 03"},
        {"massive.GetOtherUserInfo", "type: 1 userid: 1 cardtbxid: 9", "08 01 10 01 18 09"},
        {"massive.UserCardData", "main_fight: 5", "88 01 05"},
        {"massive.RetOtherUserInfo", "card_star { }", "52 00"},
        {"massive.CommNetConnectRet", "result: REQ_LEAVE_MAP", "08 03"},
        {"massive.ChangeRoleName", "name: \"abc\"", "0A 03 61 62 63"},
        {"massive.ReqVitalityInfo", "", ""},
        {"massive.ReqSearchData", "", ""},
        {"massive.StopSearch", "", ""},
        {"massive.GetSearchReward", "", ""},
        {"massive.ReqSearchRewardInfo", "", ""},
        {"massive.RefreshSearch", "", ""},
        // newmassive.proto
        {"newmassive.ResRebirth", "item_id: 5 item_id: 7 item_num: 2 item_num: 1", "08 05 08 07 10 02 10 01"},
        {"newmassive.KickUserOff", "", ""},
        {"newmassive.ReqParade", "", ""},
        {"newmassive.InviteNotifyServer", "", ""},
        {"newmassive.ReqRefreshPayToken", "", ""},
        {"newmassive.ReqFreshMirraVipState", "", ""},
        {"newmassive.ReqExpeditionPoint", "", ""},
        {"newmassive.ReqPenaltyList", "", ""},
        {"newmassive.ReqStartPunish", "", ""},
        {"newmassive.ReqQianliRankList", "", ""},
        {"newmassive.ZhaoyunMissionState", "", ""},
        // card.proto
        {"card.RequestClearNewCard", "id: 0", "08 00"},
        {"card.RequestIllumeCard", "id: 12033", "08 81 5E"},
        {"card.ChangeAssistInfo", "card_id: 7 state: false team_id: 1", "08 07 10 00 18 01"},
        {"card.RequestBlueCollect", "", ""},
        {"card.RequestPurpleCollect", "", ""},
        {"card.ResponseBlueCollect", "", ""},
        {"card.ResponsePurpleCollect", "", ""},
        {"card.ResponseIllumeCard", "", ""},
        // serialize.proto: an empty main-data record is present on the wire
        {"Proto.Serialize", "maindata { }", "32 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " { " + c.text + " }");
        std::unique_ptr<Message> m = fromText(c.type, c.text);
        ASSERT_NE(nullptr, m);
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.hex, toHex(bytes));

        std::unique_ptr<Message> back = newMessage(c.type);
        ASSERT_TRUE(back->ParseFromString(fromHex(c.hex)));
        EXPECT_TRUE(MessageDifferencer::Equals(*m, *back));
    }
}

// Received forms: packed lists, repeated singular fields, unknown fields and
// wire-type mismatches. `known` is what the declared fields hold afterwards;
// `rewritten` is what serialising the parsed message gives.
TEST(ProtoConformance, ParsingReceivedForms) {
    struct Case {
        const char* type;
        const char* hex;
        const char* known;
        bool keepsUnknown;
        const char* rewritten;
    };
    const Case cases[] = {
        // packed lists read like unpacked ones and go out unpacked
        {"msg.RemoveObject", "0A 02 01 02", "ids: 1 ids: 2", false, "08 01 08 02"},
        {"msg.RefreshMapData", "22 03 05 07 09", "random_value: 5 random_value: 7 random_value: 9", false,
         "20 05 20 07 20 09"},
        {"massive.RefreshVitalityInfo", "08 96 01 12 02 05 06", "have: 150 haveget: 5 haveget: 6", false,
         "08 96 01 10 05 10 06"},
        {"newmassive.ResRebirth", "0A 02 05 07 12 02 02 01", "item_id: 5 item_id: 7 item_num: 2 item_num: 1",
         false, "08 05 08 07 10 02 10 01"},
        {"card.SingleTeamInfo", "12 02 01 02 32 01 09", "card_id: 1 card_id: 2 card_star: 9", false,
         "10 01 10 02 30 09"},
        // the last value of a singular field wins; a nested message is merged
        {"msg.t_Object", "18 01 18 02", "num: 2", false, "18 02"},
        {"massive.StartSearch", "08 01 08 04", "id: 4", false, "08 04"},
        {"msg.t_Object", "2A 02 08 01 2A 02 10 03", "equipData { equipid: 1 equiplevel: 3 }", false,
         "2A 04 08 01 10 03"},
        // fields in any order are written back in ascending number
        {"msg.EquipItem", "10 02 08 01", "cardid: 1 equipid: 2", false, "08 01 10 02"},
        // a wire type that does not match leaves the field unset and is kept
        {"msg.t_Object", "12 01 41", "", true, "12 01 41"},
        {"massive.StartSearch", "0A 01 41", "", true, "0A 01 41"},
        // a number the schema lacks is kept and written after the known fields
        {"massive.SignInData", "10 05 08 01", "id: 1", true, "08 01 10 05"},
        {"newmassive.ZeroInfo", "F8 01 2A 08 05", "time: 5", true, "08 05 F8 01 2A"},
        {"card.EquipRedPoint", "58 07 0A 04 08 01 10 01 10 02",
         "show_equip_red { cardid: 1 position: true } status: 2", true, "0A 04 08 01 10 01 10 02 58 07"},
        {"msg.RechargeFirstGift", "08 01", "", true, "08 01"},
        {"Proto.Serialize", "48 01 32 00", "maindata { }", true, "32 00 48 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        ASSERT_TRUE(m->ParseFromString(fromHex(c.hex)));
        EXPECT_EQ(c.keepsUnknown, !m->GetReflection()->GetUnknownFields(*m).empty());
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.rewritten, toHex(bytes));

        std::unique_ptr<Message> want = fromText(c.type, c.known);
        ASSERT_NE(nullptr, want);
        m->DiscardUnknownFields();
        EXPECT_TRUE(MessageDifferencer::Equals(*want, *m)) << m->ShortDebugString();
    }
}

TEST(ProtoConformance, MalformedInputFailsToParse) {
    struct Case {
        const char* type;
        const char* hex;
    };
    const Case cases[] = {
        {"msg.t_Object", "2A 05 10 03"},                              // nested length beyond the end
        {"msg.t_Object", "18"},                                       // value missing
        {"msg.RemoveObject", "08 FF FF FF FF FF FF FF FF FF FF 01"},  // varint longer than ten bytes
        {"massive.ChangeRoleName", "0A 05 61 62"},                    // string shorter than its length
        {"msg.RefreshPvpMapData", "6D 00 00 C0"},                     // float cut short
        {"card.CardLevelUpInfo", "11 00 00 00 00"},                   // double cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        EXPECT_FALSE(m->ParseFromString(fromHex(c.hex)));
    }
}

TEST(ProtoConformance, NestedEnums) {
    struct EnumCase {
        const char* enumName;
        std::vector<std::pair<std::string, int>> values;  // in declaration order
    };
    const EnumCase enums[] = {
        {"massive.CommNetConnectRet.Result",
         {{"ENTER_BATTLE_ROB", 0},
          {"ENTER_BATTLE_PVP", 1},
          {"ENTER_BATTLE_CHIBI", 2},
          {"REQ_LEAVE_MAP", 3},
          {"REQ_INTO_MAP", 4}}},
        {"massive.CommonSuccessRet.Result", {{"ENUM_RESULT_AUTOOBJ", 1}}},
    };
    for (const EnumCase& e : enums) {
        SCOPED_TRACE(e.enumName);
        const EnumDescriptor* ed = pool()->FindEnumTypeByName(e.enumName);
        ASSERT_NE(nullptr, ed);
        ASSERT_EQ(static_cast<int>(e.values.size()), ed->value_count());
        for (size_t i = 0; i < e.values.size(); ++i) {
            EXPECT_EQ(e.values[i].first, ed->value(static_cast<int>(i))->name());
            EXPECT_EQ(e.values[i].second, ed->value(static_cast<int>(i))->number());
        }
    }
    // Only the two messages of massive.proto carry a nested enum.
    for (const FileExpectation& f : fileExpectations()) {
        const FileDescriptor* fd = findFile(f.file);
        for (int i = 0; i < fd->message_type_count(); ++i) {
            const Descriptor* d = fd->message_type(i);
            const bool carries =
                d->full_name() == "massive.CommNetConnectRet" || d->full_name() == "massive.CommonSuccessRet";
            EXPECT_EQ(carries ? 1 : 0, d->enum_type_count()) << d->full_name();
        }
    }
}

// An unset enum field reads its first value; a number outside the enum leaves
// the field unset, sits among the unrecognised fields and goes out again.
TEST(ProtoConformance, EnumFieldValues) {
    struct Case {
        const char* type;
        const char* hex;
        bool has;
        int reads;
    };
    const Case cases[] = {
        {"massive.CommNetConnectRet", "", false, 0},
        {"massive.CommNetConnectRet", "08 00", true, 0},
        {"massive.CommNetConnectRet", "08 03", true, 3},
        {"massive.CommNetConnectRet", "08 04", true, 4},
        {"massive.CommNetConnectRet", "08 05", false, 0},
        {"massive.CommNetConnectRet", "08 FF FF FF FF FF FF FF FF FF 01", false, 0},
        {"massive.CommonSuccessRet", "", false, 1},
        {"massive.CommonSuccessRet", "08 01", true, 1},
        {"massive.CommonSuccessRet", "08 00", false, 1},
        {"massive.CommonSuccessRet", "08 02", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        ASSERT_TRUE(m->ParseFromString(fromHex(c.hex)));
        const FieldDescriptor* result = m->GetDescriptor()->FindFieldByName("result");
        ASSERT_NE(nullptr, result);
        const Reflection* r = m->GetReflection();
        EXPECT_EQ(c.has, r->HasField(*m, result));
        EXPECT_EQ(c.reads, r->GetEnumValue(*m, result));
        const bool valid = result->enum_type()->FindValueByNumber(c.reads) != nullptr;
        EXPECT_TRUE(valid);
        // Known or not, the value travels on unchanged.
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.hex, toHex(bytes));
        EXPECT_EQ(!c.has && bytes.size() > 0, !r->GetUnknownFields(*m).empty());
    }
}

// The snapshot's one required field decides whether a save file reads back.
TEST(ProtoConformance, SnapshotRequiresMainData) {
    struct Case {
        const char* hex;
        bool parses;
    };
    const Case cases[] = {
        {"", false},                                           // an empty file
        {"32 00", true},                                       // an empty main-data record
        {"22 05 08 01 12 01 61 22 05 08 02 12 01 62", false},  // two base values, no main data
        {"32 03 0A 01 61 22 05 08 01 12 01 61", true},         // main data first, then a base value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        std::unique_ptr<Message> m = newMessage("Proto.Serialize");
        ASSERT_NE(nullptr, m);
        EXPECT_EQ(c.parses, m->ParseFromString(fromHex(c.hex)));
        // Whatever the outcome, the partial parse keeps what was decoded.
        std::unique_ptr<Message> partial = newMessage("Proto.Serialize");
        ASSERT_TRUE(partial->ParsePartialFromString(fromHex(c.hex)));
        EXPECT_EQ(c.parses, partial->IsInitialized());
    }
}

}  // namespace
