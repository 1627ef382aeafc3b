// Conformance of the feature schemas (battle, dungeon, cross-server, equipment, friend, guild and
// activity files) as the game links them: registration in the generated pool, declaration order,
// descriptor sizes, carrier-sized type names, round trips and the encodings the protocol fixes.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "activity.pb.h"
#include "support/ProtoReflect.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using ZovTest::fileByName;
using ZovTest::fromHex;
using ZovTest::newMessage;
using ZovTest::typeByName;

// The carrier command holds the full type name in 33 bytes, NUL included.
constexpr size_t kMaxTypeName = 32;

std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Wire bytes in the protocol notes' lower-case hex.
std::string toHex(const std::string& bytes) {
    return ZovTest::toHex(bytes, ZovTest::HexDigits::Lower);
}

// Table rows are built from text that may leave required fields out on purpose.
std::unique_ptr<Message> fromText(const std::string& fullName, const std::string& text) {
    return ZovTest::fromText(fullName, text, ZovTest::Partial::Allow);
}

struct FileExpect {
    const char* file;
    const char* package;
    std::vector<std::string> imports;
    const char* messages;   // top-level messages in declaration order
    size_t descriptorSize;  // serialised descriptor; 0 where nothing fixes it
};

const std::vector<FileExpect>& fileExpectations() {
    static const std::vector<FileExpect> files = {
        {"battle.proto",
         "battle",
         {"message.proto", "card.proto"},
         "EntryPos BattleEntryInfo BattleRoundData BattleData SkillReleaseData BattleRoundAction "
         "OstraBattleInfo VerifyAttackSingleData VerifyAttackData VerifyMoveData VerifyExchangeData "
         "VerifySkillEffectData VerifySkillEffect VerifyEffectSingleData VerifyEffectData ReqLeaveMap "
         "RobotReqLeaveMap BattleVerifyFail ChibiMap ChibiMapData ChibiBattleCardInfo ChibiBattleDetailInfo "
         "StartChibiBattle RewardData ChibiBattleResult ChibiReset ChibiBattleClientRes BattleRoundLog "
         "CardRelive CityBattleEnemyData CityBattleCardData VehicleData BuyBuffData ServerCityBatteUserData "
         "CityBattleUserData AttackCD CityState CityBattleBuffInfo CityBattleCityData CityBattleSceneData "
         "GetCityBattleInfo EnterCityBattle EnterScene LeaveScene AttackEnemy CityBattlePlayerDead "
         "CityBattlePlayerRelive StartFarm StopFarm MakeVehicle BuyBuff GetRank RankInfo RankRet "
         "CityBattleEnd CityBattleAttackRetData CityBattleAttackRet CityBattleWood CityBattleResetWood "
         "CityBattleOpen CityBattleClose SkipBattle SkillBattleRet",
         0},
        {"copy.proto",
         "copy",
         {},
         "PassMapData PassMapList RaidNextTime EliteMapCountData EliteMapCount DataMapScreenInfo "
         "BuyEliteMapCount BuyEliteMapSuc QianLiPassData QianLiPassList QianLiInfo QianLiBuy "
         "QianLiRewardItem "
         "QianLiGetThree QianLiReward QianLiRaid ReqCopyCompetition CopyCompetition CopyCompetitor "
         "ReqEliteMapData",
         0},
        {"CrossServerBattle.proto",
         "csvrBattle",
         {"massive.proto", "message.proto"},
         "CSvrCheckInSync CSvrUserInfo CardBaseInfo AwardInfo EnemyInfo EnterCSvrBattle BattleMainInfo "
         "StartBattle BattleResult RefreshEnemy BuyBattleTime GetCurRank GetPreviousRankInfo UserRankInfo "
         "OnceRaceInfo RetCurRank PreviousRankInfo GetObserveInfo RetObserveInfo ActivityEnd RaceRankInfo",
         0},
        {"equip.proto",
         "equip",
         {},
         "NewEquipEnhance NewEquipAutoEnhance NewEquipCompose NewEquipWear NewEquipAutoWear NewEquipUnwear "
         "NewEquipItemData NewEquipIndexData NewEquipData NewEquipExchangeDef DecomposeEquipCmd "
         "RequestPreCardCmd ResponsePreCardCmd RequestPreEquipCmd ResponsePreEquipCmd ResponseDecomposeCmd "
         "NewEquipRefine",
         0},
        {"friend.proto",
         "friends",
         {"massive.proto"},
         "ReqFriendInfo RetFriendInfo ReqFriendEnergy ResFriendEnergy ReqEnergyList ResEnergyList EnergyData "
         "ReqGetEnergy ReqGetAllEnergy ResGetEnergy ReqEneAchieve EnergyAchieve debugFriends",
         0},
        // 3,220 bytes follow from the fields as declared; a figure of 3,211 seen for this file does not
        // (test_WireManifest rebuilds the descriptor from the manifest alone and gets 3,220).
        {"union.proto",
         "Union",
         {"massive.proto"},
         "create_union union_apply_info union_copy_enter_info union_member_info union_info union_id_info "
         "union_require union_require_list union_apply union_cancel_apply union_apply_list "
         "union_apply_handle "
         "union_kick union_quit union_disband union_apply_set union_publish union_member union_welfare_info "
         "union_welfare_info_get union_get_welfare union_buy_good union_mirra_bind union_appoint "
         "ReqMercenaryList ResMercenaryList mercenaryList reqMercenary ResMercenary unionMercenary "
         "ReqDisMerList ResDisMerList reqDisMercenary resDisMercenary reqStopDispatch resStopDispatch "
         "reqHireMercenary ResHireMercenary mercenarySerialize union_rank reqUnbindGroup ReqRedCliffMer "
         "ResRedCliffMer",
         3220},
        {"union_fb.proto",
         "union_fb",
         {"message.proto"},
         "union_copy_drop_item union_copy_user_info union_copy_level_info union_copy_info union_copy_find "
         "union_copy union_join_copy union_copy_publish union_copy_share_info union_copy_share "
         "union_battle_res_item union_battle_res union_copy_req union_copy_share_member "
         "union_copy_share_list "
         "union_copy_sign",
         1769},
        {"activity.proto",
         "activity",
         {"activitynew.proto"},
         "ReqActivityConf xsShopSaveData XSShopGoods XSShopInfo BuyXSShopItem TotalRecharge Participation "
         "AwardGot GrowthFund LevelupActivity CardRecruitActivity QzLogin PvpActivityRank PvpActivity "
         "MonthCardActivity ContLoginActivity BaoPenHistory BaoPenActivity ActivityGeneralInfo ActivityInfo "
         "ActivityInfoSend",
         3483},
        {"activitynew.proto",
         "activitynew",
         {},
         "ActivityAward DailyPayActivity DianJiangRank DianJiangAward DianJiangShopItem DianJiangShop "
         "DJBuyTimes DianJiangActivity DianJiangShopBuy GetDianJiangAward MoneyTree ReqMoneyTreeAward "
         "ResMoneyTreeAward BuyGoods RemainByTimes JuHuaSuanInfo QiangGouInfo ActivityRedPoint "
         "ActivityRedPoints ClickActivityRed Seckill SeckillPerson",
         1690},
        {"activityconf.proto",
         "activityconf",
         {},
         "activity_main activity_ChongJi activity_JiJin activity_PKreward activity_PKscore activity_MoonCard "
         "activity_ZhaoMu activity_ChongZhi activity_XSShop activity_CanYu activity_DiaoLuo activity_BaoPen "
         "activity_ShenJiang activity_DailyPay activity_DianJiang activity_settings activity_ContLogin "
         "activity_YaoQian activity_QiangGou activity_JuHuaSuan activity_MiaoShaPla activity_MiaoSha",
         0},
    };
    return files;
}

TEST(FeatureSchemas, FilesAreRegisteredWithTheirImportsInOrder) {
    for (const FileExpect& f : fileExpectations()) {
        SCOPED_TRACE(f.file);
        const FileDescriptor* fd = fileByName(f.file);
        ASSERT_NE(nullptr, fd);
        EXPECT_EQ(f.package, fd->package());
        EXPECT_EQ(FileDescriptor::SYNTAX_PROTO2, fd->syntax());
        std::vector<std::string> imports;
        for (int i = 0; i < fd->dependency_count(); ++i) imports.push_back(fd->dependency(i)->name());
        EXPECT_EQ(f.imports, imports);
        EXPECT_EQ(0, fd->service_count());
        EXPECT_EQ(0, fd->extension_count());
    }
}

TEST(FeatureSchemas, MessagesAreDeclaredInOrder) {
    for (const FileExpect& f : fileExpectations()) {
        SCOPED_TRACE(f.file);
        const FileDescriptor* fd = fileByName(f.file);
        ASSERT_NE(nullptr, fd);
        std::vector<std::string> got;
        for (int i = 0; i < fd->message_type_count(); ++i) got.push_back(fd->message_type(i)->name());
        EXPECT_EQ(words(f.messages), got);
    }
}

TEST(FeatureSchemas, SerialisedDescriptorSizes) {
    for (const FileExpect& f : fileExpectations()) {
        if (f.descriptorSize == 0)
            continue;
        SCOPED_TRACE(f.file);
        const FileDescriptor* fd = fileByName(f.file);
        ASSERT_NE(nullptr, fd);
        FileDescriptorProto proto;
        fd->CopyTo(&proto);
        EXPECT_EQ(f.descriptorSize, proto.ByteSizeLong());
    }
}

TEST(FeatureSchemas, TopLevelNamesFitTheCarrier) {
    for (const FileExpect& f : fileExpectations()) {
        const FileDescriptor* fd = fileByName(f.file);
        ASSERT_NE(nullptr, fd) << f.file;
        for (int i = 0; i < fd->message_type_count(); ++i) {
            const std::string& name = fd->message_type(i)->full_name();
            EXPECT_LE(name.size(), kMaxTypeName) << name;
            // Found again by its full name, with a generated class behind it.
            EXPECT_NE(nullptr, newMessage(name)) << name;
        }
    }
    // The longest names use the whole field.
    for (const char* name : {"union_fb.union_copy_share_member", "activityconf.activity_MiaoShaPla"}) {
        ASSERT_NE(nullptr, typeByName(name)) << name;
        EXPECT_EQ(kMaxTypeName, std::string(name).size()) << name;
    }
}

// Fills every field with a value that depends on the field, recursing into sub-messages
// deep enough to cover every nesting of these files without growing huge.
void fill(Message* m) {
    ZovTest::FillRules rules;
    rules.maxDepth = 3;
    rules.value = [](const FieldDescriptor* f, int k, int) -> ZovTest::FieldValue {
        const uint64_t n = static_cast<uint64_t>(f->number()) * 7 + k;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_UINT32:
                return 4294967000u + static_cast<uint32_t>(n);
            case FieldDescriptor::CPPTYPE_INT32:
                return -static_cast<int32_t>(n) - 1;
            case FieldDescriptor::CPPTYPE_UINT64:
                return (uint64_t{1} << 40) + n;
            case FieldDescriptor::CPPTYPE_INT64:
                return -static_cast<int64_t>(n) - (int64_t{1} << 35);
            case FieldDescriptor::CPPTYPE_BOOL:
                return f->is_repeated() ? k == 0 : true;
            case FieldDescriptor::CPPTYPE_FLOAT:
                return 0.5f + static_cast<float>(n);
            case FieldDescriptor::CPPTYPE_DOUBLE:
                return 0.25 + static_cast<double>(n);
            case FieldDescriptor::CPPTYPE_STRING:
                return f->name() + "\xe5\x86\x9b" + std::to_string(k);
            case FieldDescriptor::CPPTYPE_ENUM: {
                const auto* e = f->enum_type();
                return e->value(static_cast<int>(n % e->value_count()));
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                break;
        }
        return false;  // not asked for sub-messages
    };
    ZovTest::fillByReflection(m, rules);
}

TEST(FeatureSchemas, EveryMessageRoundTrips) {
    for (const FileExpect& f : fileExpectations()) {
        const FileDescriptor* fd = fileByName(f.file);
        ASSERT_NE(nullptr, fd) << f.file;
        std::vector<const Descriptor*> types;
        for (int i = 0; i < fd->message_type_count(); ++i) {
            types.push_back(fd->message_type(i));
            for (int j = 0; j < fd->message_type(i)->nested_type_count(); ++j)
                types.push_back(fd->message_type(i)->nested_type(j));
        }
        for (const Descriptor* d : types) {
            SCOPED_TRACE(d->full_name());
            std::unique_ptr<Message> filled = newMessage(d->full_name());
            ASSERT_NE(nullptr, filled);
            fill(filled.get());
            ASSERT_TRUE(filled->IsInitialized()) << filled->InitializationErrorString();
            std::vector<const FieldDescriptor*> set;
            filled->GetReflection()->ListFields(*filled, &set);
            EXPECT_EQ(static_cast<size_t>(d->field_count()), set.size());

            std::string bytes;
            ASSERT_TRUE(filled->SerializeToString(&bytes));
            std::unique_ptr<Message> back = newMessage(d->full_name());
            ASSERT_TRUE(back->ParseFromString(bytes));
            EXPECT_TRUE(MessageDifferencer::Equals(*filled, *back));
            EXPECT_TRUE(back->GetReflection()->GetUnknownFields(*back).empty());
            EXPECT_EQ(bytes, back->SerializeAsString());
        }
    }
}

// Encodings fixed by the protocol, built from readable text.
TEST(FeatureSchemas, EncodingExamples) {
    struct Case {
        const char* type;
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        // Field-less and empty messages travel as their type name alone.
        {"activity.ActivityInfo", "", ""},
        {"activitynew.MoneyTree", "", ""},
        {"copy.ReqEliteMapData", "", ""},
        {"copy.QianLiBuy", "", ""},
        {"equip.ResponseDecomposeCmd", "", ""},
        {"equip.DecomposeEquipCmd", "", ""},
        {"equip.RequestPreEquipCmd", "", ""},
        {"equip.RequestPreCardCmd", "", ""},
        {"friends.ResFriendEnergy", "", ""},
        {"friends.ReqEnergyList", "", ""},
        {"friends.ReqGetAllEnergy", "", ""},
        {"friends.ResGetEnergy", "", ""},
        {"friends.ReqEneAchieve", "", ""},
        {"activityconf.activity_ChongJi", "", ""},
        // Fields 16 to 19 of ActivityInfo take two-byte tags.
        {"activity.ActivityInfo", "juhuasuan {}", "82 01 00"},
        {"activity.ActivityInfo", "juhuasuan_last_set_time: 1", "88 01 01"},
        {"activity.ActivityInfo", "points {}", "92 01 00"},
        {"activity.ActivityInfo", "seckill_times: 2", "98 01 02"},
        // A present 0 or false is written; fields go out in number order.
        {"activity.ActivityInfo", "seckill_times: 0 is_first: false", "48 00 98 01 00"},
        // Signed knock-back offsets travel as their 32-bit two's complement.
        {"battle.VerifyAttackData", "m_offsetx: 4294967294 m_offsety: 4294967295",
         "18 fe ff ff ff 0f 20 ff ff ff ff 0f"},
        // Repeated numbers and bools are written unpacked, one tag per element.
        {"friends.RetFriendInfo", "energy: true energy: false", "18 01 18 00"},
        {"Union.mercenarySerialize", "charid: 1 charid: 2", "08 01 08 02"},
        {"Union.union_require_list", "apply_list: 5 apply_list: 6", "18 05 18 06"},
        {"union_fb.union_copy_info", "apply_members: 7 apply_members: 8", "48 07 48 08"},
        {"equip.NewEquipData", "defendindex: 0 defendindex: 3", "10 00 10 03"},
        // Table rows are field 1 (tag 0x0a); MiaoSha's lists use tags 0x10 and 0x28.
        {"activityconf.activity_MiaoSha", "datas { ID: 1 planID: 3 planID: 4 time: 2 num: 5 nextID: 9 }",
         "0a 0c 08 01 10 03 10 04 18 02 20 05 28 09"},
        {"activityconf.activity_settings",
         "datas { tbxid: 1 id: 0 name: \"a\" set_value: 2 set_value_2: \"\" }",
         "0a 0b 08 01 10 00 1a 01 61 20 02 2a 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " {" + c.text + "}");
        std::unique_ptr<Message> m = fromText(c.type, c.text);
        ASSERT_NE(nullptr, m);
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.hex, toHex(bytes));
        std::unique_ptr<Message> back = newMessage(c.type);
        ASSERT_TRUE(back->ParseFromString(bytes));
        EXPECT_TRUE(MessageDifferencer::Equals(*m, *back));
    }
}

// Bytes as a peer may send them: what they read as, and what the client writes back.
TEST(FeatureSchemas, ParsingExamples) {
    struct Case {
        const char* type;
        const char* in;
        const char* text;  // expected content; nullptr when only undeclared fields arrive
        const char* out;
    };
    const Case cases[] = {
        // Packed lists read like unpacked ones and go back unpacked.
        {"equip.DecomposeEquipCmd", "0a 02 01 02", "this_id: 1 this_id: 2", "08 01 08 02"},
        {"equip.NewEquipData", "12 02 00 03", "defendindex: 0 defendindex: 3", "10 00 10 03"},
        {"friends.RetFriendInfo", "1a 02 01 00", "energy: true energy: false", "18 01 18 00"},
        {"friends.EnergyAchieve", "12 02 01 01", "achieve: true achieve: true", "10 01 10 01"},
        {"Union.union_require_list", "1a 02 05 06", "apply_list: 5 apply_list: 6", "18 05 18 06"},
        {"Union.mercenarySerialize", "0a 02 01 02", "charid: 1 charid: 2", "08 01 08 02"},
        {"union_fb.union_copy_info", "4a 02 07 08", "apply_members: 7 apply_members: 8", "48 07 48 08"},
        {"activityconf.activity_MiaoSha", "0a 0a 08 01 12 02 03 04 18 02 20 05",
         "datas { ID: 1 planID: 3 planID: 4 time: 2 num: 5 }", "0a 0a 08 01 10 03 10 04 18 02 20 05"},
        // A nonzero bool reads true and goes back as 1.
        {"activity.ActivityInfo", "48 05", "is_first: true", "48 01"},
        // Declared fields in any order are written back in number order.
        {"activitynew.GetDianJiangAward", "20 04 08 01 18 03 10 02",
         "firstidx: 1 firstId: 2 secondidx: 3 secondId: 4", "08 01 10 02 18 03 20 04"},
        // Undeclared field numbers stay with the message, after the declared fields.
        {"activitynew.Seckill", "38 05 08 01", "id: 1", "08 01 38 05"},
        // A declared number with the wrong wire type is kept aside; the field stays absent.
        {"activitynew.Seckill", "0a 01 41", nullptr, "0a 01 41"},
        // ActivityInfo's fields 13 to 19 are undeclared for ActivityInfoSend and survive it.
        {"activity.ActivityInfoSend", "48 01 88 01 07 98 01 03", "is_first: true", "48 01 88 01 07 98 01 03"},
        {"activity.ActivityInfo", "48 01", "is_first: true", "48 01"},
        // A row field with a number the schema lacks survives too.
        {"activityconf.activity_DiaoLuo", "0a 0a 08 01 10 02 18 03 20 04 30 09",
         "datas { tbxid: 1 id: 2 type: 3 plan: 4 }", "0a 0a 08 01 10 02 18 03 20 04 30 09"},
        // Strings are bytes: no character-set check.
        {"activitynew.DianJiangRank", "12 02 ff fe", "name: \"\\377\\376\"", "12 02 ff fe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.in + "]");
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        ASSERT_TRUE(m->ParseFromString(fromHex(c.in)));
        if (c.text != nullptr) {
            std::unique_ptr<Message> want = fromText(c.type, c.text);
            ASSERT_NE(nullptr, want);
            // Undeclared fields are checked through the bytes written back.
            std::unique_ptr<Message> declared(m->New());
            declared->CopyFrom(*m);
            declared->DiscardUnknownFields();
            EXPECT_TRUE(MessageDifferencer::Equals(*want, *declared)) << declared->ShortDebugString();
        } else {
            std::unique_ptr<Message> declared(m->New());
            declared->CopyFrom(*m);
            declared->DiscardUnknownFields();
            EXPECT_EQ(0u, declared->ByteSizeLong()) << declared->ShortDebugString();
        }
        EXPECT_EQ(c.out, toHex(m->SerializeAsString()));
    }
}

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
    EXPECT_EQ(2, send.GetReflection()->GetUnknownFields(send).field_count());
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
    const Value values[] = {
        {0, "ActivityType_Main"},      {1, "ActivityType_JiJin"},      {2, "ActivityType_ChongJi"},
        {3, "ActivityType_ZhaoMu"},    {4, "ActivityType_PvpReward"},  {5, "ActivityType_MoonCard"},
        {6, "ActivityType_QzLogin"},   {7, "ActivityType_ChongZhi"},   {8, "ActivityType_XSShop"},
        {9, "ActivityType_ShouChong"}, {11, "ActivityType_CanYu"},     {12, "ActivityType_DiaoLuo"},
        {13, "ActivityType_BaoPen"},   {14, "ActivityType_ShenJiang"}, {100, "ActivityType_setting"},
    };
    const auto* e = activity::ACTIVITY_TYPE_descriptor();
    ASSERT_EQ(static_cast<int>(std::size(values)), e->value_count());
    for (int i = 0; i < e->value_count(); ++i) {
        EXPECT_EQ(values[i].number, e->value(i)->number());
        EXPECT_EQ(values[i].name, e->value(i)->name());
    }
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
        ASSERT_EQ(1, table->field_count());
        ASSERT_EQ(1, table->nested_type_count());
        const Descriptor* row = table->nested_type(0);
        const FieldDescriptor* datas = table->field(0);
        EXPECT_EQ("datas", datas->name());
        EXPECT_EQ(1, datas->number());
        EXPECT_TRUE(datas->is_repeated());
        EXPECT_EQ(row, datas->message_type());

        const bool miaoSha = table->name() == "activity_MiaoSha";
        for (int j = 0; j < row->field_count(); ++j) {
            const FieldDescriptor* f = row->field(j);
            SCOPED_TRACE(f->name());
            EXPECT_EQ(j + 1, f->number());
            const bool list = miaoSha && (f->name() == "planID" || f->name() == "nextID");
            EXPECT_EQ(list, f->is_repeated());
            EXPECT_EQ(!list, f->is_required());
            EXPECT_FALSE(f->is_packed());
            // The two id columns declare 0; MiaoSha's own ID column declares nothing.
            const bool idColumn = f->number() <= 2 && !miaoSha;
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
        ASSERT_TRUE(built->SerializePartialToString(&bytes));
        std::unique_ptr<Message> table = newMessage(c.type);
        EXPECT_EQ(c.complete, table->ParseFromString(bytes));
        // The bytes are well formed all the same, and every row is read.
        std::unique_ptr<Message> partial = newMessage(c.type);
        ASSERT_TRUE(partial->ParsePartialFromString(bytes));
        EXPECT_TRUE(MessageDifferencer::Equals(*built, *partial));
    }
}

}  // namespace
